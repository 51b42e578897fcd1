#include "app/Form1.h"
#include "app/Form1Fonts.h"
#include "tests/support/FakeComPort.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

// Draws the window as the program starts it, with the fonts the program
// registers, and writes the picture for a person to look at. Enlarged, the
// window shows the same picture at its top left and plain window colour in
// the area it gained: no control moves or grows.
TEST(WindowPicture, EnlargedWindowShowsTheSamePictureAndPlainColourAround) {
    RegisterWindowFonts();
    TForm1 form(std::make_unique<FakeComPort>());
    form.show();
    const QImage designed = form.grab().toImage();
    EXPECT_TRUE(designed.save(QStringLiteral(WINDOW_PICTURE_PATH)));

    form.resize(800, 600);
    const QImage enlarged = form.grab().toImage();
    EXPECT_EQ(enlarged.copy(designed.rect()), designed);
    const QRgb windowColour = form.palette().color(QPalette::Button).rgb();
    int otherPixels = 0;
    for (int y = 0; y < enlarged.height(); ++y)
        for (int x = 0; x < enlarged.width(); ++x) {
            // The banner and the panels are 600 pixels wide and reach one
            // column beyond the designed client area.
            const bool designedArea = x <= 599 && y < designed.height();
            if (!designedArea && enlarged.pixel(x, y) != windowColour)
                ++otherPixels;
        }
    EXPECT_EQ(otherPixels, 0);
}
