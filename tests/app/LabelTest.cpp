#include "tests/app/MainWindowFixture.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

// Where an image differs from its background.
QRect inkOf(const QImage& image, QColor background) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

QRect inkOf(QLabel& label) {
    return inkOf(label.grab().toImage(), label.palette().color(label.backgroundRole()));
}

// The caption drawn in the label's font with room all around.
QSize freeInk(const QLabel& label) {
    const QColor background = label.palette().color(label.backgroundRole());
    QImage image(QSize(4 * label.width() + 100, 4 * label.height() + 100), QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setFont(label.font());
    painter.setPen(label.palette().color(label.foregroundRole()));
    painter.drawText(image.rect().adjusted(20, 20, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                     label.text());
    painter.end();
    return inkOf(image, background).size();
}

using LabelTest = MainWindowTest;

const char* const labelNames[] = {"Label111", "Label121", "Label122", "Label123",
                                  "Label131", "Label132", "Label133", "Label134",
                                  "Label135", "Label1",   "Label2"};

TEST_F(LabelTest, EveryLabelShowsItsWholeCaption) {
    for (const char* name : labelNames) {
        SCOPED_TRACE(name);
        auto* label = qobject_cast<QLabel*>(Control(QString::fromLatin1(name)));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(inkOf(*label).size(), freeInk(*label));
    }
}

// A label wider than its designed size, as in a face other than the one asked
// for, may reach into empty window space only: its text covers no other control.
TEST_F(LabelTest, LabelTextCoversNoOtherControl) {
    for (const char* name : labelNames) {
        SCOPED_TRACE(name);
        auto* label = qobject_cast<QLabel*>(Control(QString::fromLatin1(name)));
        ASSERT_NE(label, nullptr);
        const QRect text = inkOf(*label).translated(label->pos());
        QWidget* parent = label->parentWidget();
        EXPECT_TRUE(parent->contentsRect().contains(text));
        for (QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != label) {
                EXPECT_FALSE(text.intersects(other->geometry()))
                    << "covers " << other->metaObject()->className();
            }
        }
    }
}
} // namespace
