#include "platform/TLabel.h"

#include "tests/support/LabelInk.h"

#include <QFontMetrics>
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
enum class Side { left, right };

struct Overhang {
    const char* name;
    const char* family;
    bool italic;
    QString caption;
    Side side;
};

// Whether the caption's ink passes its advance on that side in this font: a case
// that does not would test nothing.
bool InkPasses(const QFont& font, const QString& caption, Side side) {
    const QFontMetrics metrics(font);
    const QRect ink = metrics.boundingRect(caption);
    return side == Side::left ? ink.left() < 0 : ink.right() >= metrics.horizontalAdvance(caption);
}

class TLabelOverhangTest : public testing::TestWithParam<Overhang> {};

// Glyphs whose ink passes their advance, on the right (an italic "f" at the end)
// or on the left: the label shows all of it.
TEST_P(TLabelOverhangTest, ShowsTheInkBeyondTheAdvance) {
    QWidget window;
    window.resize(600, 200);
    QFont font(QString::fromLatin1(GetParam().family));
    font.setPixelSize(40);
    font.setItalic(GetParam().italic);
    window.setFont(font);
    ASSERT_TRUE(InkPasses(font, GetParam().caption, GetParam().side));
    TLabel label(GetParam().caption, &window);
    label.move(30, 20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(InkOf(label).size(), FreeInk(label));
}

INSTANTIATE_TEST_SUITE_P(Captions, TLabelOverhangTest,
                         testing::Values(Overhang{"ItalicFAtTheEnd", "DejaVu Serif", true,
                                                  QStringLiteral("Shelf"), Side::right},
                                         Overhang{"ItalicNameCaption", "Nimbus Roman", true,
                                                  QStringLiteral("Ship Name : f"), Side::right},
                                         Overhang{"ItalicJAtTheStart", "DejaVu Serif", true,
                                                  QStringLiteral("jib"), Side::left},
                                         Overhang{"UprightJAtTheStart", "DejaVu Serif", false,
                                                  QStringLiteral("jib"), Side::left}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
