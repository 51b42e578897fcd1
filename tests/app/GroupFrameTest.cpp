#include "tests/app/MainWindowFixture.h"

#include <QImage>
#include <QPushButton>

namespace {

// The MMSI group's frame, drawn on screen, in the column through the middle of
// its Set button: the frame's top line lies above the button with plain group
// colour between the two.
TEST_F(MainWindowTest, MmsiFrameLineKeepsClearOfItsSetButton) {
    const QImage window = form.grab().toImage();
    // Window coordinates: the group at (5, 62), its Set button at (264, 82),
    // 109 wide; the group's own colour between its MMSI box and its Set button.
    const int column = 264 + 109 / 2;
    const int buttonTop = 82;
    const QColor groupColour = window.pixelColor(245, 99);
    int lineRow = -1;
    for (int y = 62; y < buttonTop; ++y)
        if (window.pixelColor(column, y) != groupColour)
            lineRow = y;
    ASSERT_GE(lineRow, 62) << "no frame line above the Set button";
    EXPECT_LE(lineRow, buttonTop - 4) << "the frame line runs into the top of the Set button";
}
} // namespace
