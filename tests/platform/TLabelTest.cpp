#include "platform/TLabel.h"

#include "tests/support/LabelInk.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {
// The window's font grows after the window is shown, as when the desktop's font
// settings change: the label grows right and down from where it stands, and its
// whole caption still shows.
TEST(TLabelTest, ShowsItsWholeCaptionAfterTheFontGrows) {
    QWidget window;
    window.resize(600, 200);
    QFont small = window.font();
    small.setPixelSize(12);
    window.setFont(small);
    TLabel label(QStringLiteral("Ship Name : "), &window);
    label.move(10, 20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect before = InkOf(label);

    QFont large = small;
    large.setPixelSize(36);
    window.setFont(large);

    const QRect after = InkOf(label);
    EXPECT_EQ(after.size(), FreeInk(label));
    EXPECT_GT(after.width(), 2 * before.width());
    EXPECT_EQ(label.pos(), QPoint(10, 20));
}
} // namespace
