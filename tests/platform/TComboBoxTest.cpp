/*
 * Tests TComboBox, checking that its OnDropDown callback runs before the list opens and on every
 * opening. It also checks how SetDroppedWidth and the row count shape the opened list, whose
 * geometry, rendering and visible rows are read back through the OpenedList helpers. The fixture
 * shows a box 214 pixels wide holding COM1 and COM2, and it hides the popup after each test so
 * that an open list does not carry into the next.
 */
#include "platform/TComboBox.h"

#include "tests/support/OpenedList.h"
#include "tests/support/QStringPrinter.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class TComboBoxTest : public testing::Test {
protected:
    void SetUp() override {
        list.setGeometry(10, 10, 214, 26);
        list.addItems({QStringLiteral("COM1"), QStringLiteral("COM2")});
        list.show();
    }

    void TearDown() override { list.hidePopup(); }

    // The list view sits in its own top-level popup window, so that window's visibility tells
    // whether the list is open.
    QWidget* popup() const { return list.view()->window(); }

    TComboBox list;
};

TEST_F(TComboBoxTest, OnDropDownRunsBeforeTheListOpens) {
    bool openWhenCalled = true;
    // The callback gets the box as Sender and finds the popup still hidden; a row it adds is
    // already among the rows of the list that then opens.
    list.OnDropDown = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &list);
        openWhenCalled = popup()->isVisible();
        list.addItem(QStringLiteral("COM3"));
    };
    list.showPopup();
    EXPECT_FALSE(openWhenCalled);
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_EQ(list.view()->model()->rowCount(), 3);
}

// Each showPopup calls OnDropDown once, including after the list was closed and opened again.
TEST_F(TComboBoxTest, OnDropDownRunsAtEveryOpening) {
    int calls = 0;
    list.OnDropDown = [&](QObject*) { ++calls; };
    list.showPopup();
    list.hidePopup();
    list.showPopup();
    EXPECT_EQ(calls, 2);
}

// droppedWidth is the width asked for, with 0 for none, and openedWidth is the popup width
// expected.
struct WidthCase {
    const char* name;
    int droppedWidth;
    QString row;
    int openedWidth;
};

class TComboBoxWidthTest : public TComboBoxTest, public testing::WithParamInterface<WidthCase> {};

TEST_P(TComboBoxWidthTest, OpenedListIsTheDroppedWidthOrTheBoxWidth) {
    list.addItem(GetParam().row);
    list.SetDroppedWidth(GetParam().droppedWidth);
    list.showPopup();
    EXPECT_EQ(OpenedList::Geometry(list).width(), GetParam().openedWidth);
}

const QString longRow = QString(80, u'W');

// The opened list is never narrower than the 214-pixel box: 0 and 50 give 214, 428 gives 428, and
// an 80-character row alone does not widen it.
INSTANTIATE_TEST_SUITE_P(Widths, TComboBoxWidthTest,
                         testing::Values(WidthCase{"NoneSet", 0, QStringLiteral("COM3"), 214},
                                         WidthCase{"Wider", 428, QStringLiteral("COM3"), 428},
                                         WidthCase{"NarrowerThanTheBox", 50, QStringLiteral("COM3"),
                                                   214},
                                         WidthCase{"LongRowWithNoneSet", 0, longRow, 214}),
                         [](const auto& info) { return std::string(info.param.name); });

// A row longer than the opened list runs to the list's edge and is cut there:
// no "…" at its end or in its middle.
TEST_F(TComboBoxTest, LongRowIsClippedAtTheEdgeOfTheOpenedList) {
    list.addItem(longRow);
    list.SetDroppedWidth(428);
    list.showPopup();
    const QImage row = OpenedList::RenderedRow(list, 2);
    EXPECT_TRUE(OpenedList::DrawnAsWithRoom(list, 2));
    // The long row's ink reaches within two pixels of the right edge, while the short COM1 row
    // ends before the middle, so the check tells the two apart.
    EXPECT_GE(OpenedList::LastInkColumn(row), row.width() - 2);
    EXPECT_LT(OpenedList::LastInkColumn(OpenedList::RenderedRow(list, 0)), row.width() / 2);
}

// rows is how many rows are added, shown is the row indices expected in view, and scrollBar is
// whether a scroll bar should appear.
struct RowsCase {
    const char* name;
    int rows;
    QList<int> shown;
    bool scrollBar;
};

class TComboBoxRowsTest : public TComboBoxTest, public testing::WithParamInterface<RowsCase> {};

// Opened, the list lies below the box, as wide as the box at least, and shows
// at most eight rows, with a scroll bar for the others.
TEST_P(TComboBoxRowsTest, OpensBelowTheBoxWithEightRowsAtATime) {
    list.clear();
    for (int row = 0; row < GetParam().rows; ++row)
        list.addItem(QStringLiteral("COM%1").arg(row + 1));
    list.setMaxVisibleItems(8);
    list.showPopup();
    const QRect box(list.mapToGlobal(QPoint(0, 0)), list.size());
    const QRect opened = OpenedList::Geometry(list);
    // QRect::bottom is the last pixel row inside the box, so the list may start on that row or
    // lower.
    EXPECT_GE(opened.top(), box.bottom());
    EXPECT_EQ(opened.left(), box.left());
    EXPECT_EQ(OpenedList::RowsShown(list), GetParam().shown);
    EXPECT_EQ(OpenedList::ShowsScrollBar(list), GetParam().scrollBar);
}

INSTANTIATE_TEST_SUITE_P(Rows, TComboBoxRowsTest,
                         testing::Values(RowsCase{"Two", 2, {0, 1}, false},
                                         RowsCase{"Eight", 8, {0, 1, 2, 3, 4, 5, 6, 7}, false},
                                         RowsCase{"Twenty", 20, {0, 1, 2, 3, 4, 5, 6, 7}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// With rows COM1 to COM20 and index 15 current, the eight rows in view must include 15, so the
// list opens scrolled to the selection.
TEST_F(TComboBoxTest, OpensScrolledToTheSelectedRow) {
    for (int row = 3; row <= 20; ++row)
        list.addItem(QStringLiteral("COM%1").arg(row));
    list.setMaxVisibleItems(8);
    list.setCurrentIndex(15);
    list.showPopup();
    const QList<int> shown = OpenedList::RowsShown(list);
    EXPECT_EQ(shown.size(), 8);
    EXPECT_TRUE(shown.contains(15));
}

// Typing into the editable box and pressing Return must neither add the text as a row nor change
// COM1 and COM2, yet the typed text stays as the current text.
TEST_F(TComboBoxTest, EnterAfterTypingInAnEditableBoxKeepsTheRowsAndTheText) {
    list.setEditable(true);
    list.setCurrentIndex(1);
    list.setFocus();
    list.lineEdit()->selectAll();
    QTest::keyClicks(list.lineEdit(), QStringLiteral("fast"));
    QTest::keyClick(list.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.itemText(0), QStringLiteral("COM1"));
    EXPECT_EQ(list.itemText(1), QStringLiteral("COM2"));
    EXPECT_EQ(list.currentText(), QStringLiteral("fast"));
}
} // namespace
