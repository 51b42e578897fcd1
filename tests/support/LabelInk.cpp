/*
 * Measures text by its ink: InkOf bounds every pixel unlike the background, and FreeInk draws the
 * caption on a large blank canvas to get its unclipped ink size.
 */
#include "tests/support/LabelInk.h"

#include <QPainter>
#include <QPixmap>

QRect InkOf(const QImage& image, QColor background) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

QRect InkOf(QLabel& label) {
    return InkOf(label.grab().toImage(), label.palette().color(label.backgroundRole()));
}

QSize FreeInk(const QLabel& label) {
    const QColor background = label.palette().color(label.backgroundRole());
    // A canvas four times the label's size plus 100 pixels, with the text placed 20 pixels in,
    // leaves the caption room on every side.
    QImage image(QSize(4 * label.width() + 100, 4 * label.height() + 100), QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setFont(label.font());
    painter.setPen(label.palette().color(label.foregroundRole()));
    painter.drawText(image.rect().adjusted(20, 20, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                     label.text());
    painter.end();
    return InkOf(image, background).size();
}
