/*
 * Checks how the main window's lists and boxes respond to the mouse and keys. It covers where the
 * ship type and baud rate lists open and which rows they show, and that DataClearSub resets the
 * ship data to the pleasure craft row. It also checks that Enter and Escape press no button, that
 * the ship type list takes no typed text while the baud rate box takes any, and that a very long
 * decoded ship name is shown whole.
 */
#include "tests/app/MainWindowFixture.h"
#include "tests/support/OpenedList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {
using WindowBehaviourTest = MainWindowTest;

// The opened ship type list lies below its box, twice the port list's 214
// pixels wide, eight rows high with a scroll bar for the other twelve; rows
// too long for it are cut at its edge.
TEST_F(WindowBehaviourTest, OpenedShipTypeListLiesBelowItsBoxEightRowsHigh) {
    QTest::mouseClick(form.ComboBox123, Qt::LeftButton);
    const QRect opened = OpenedList::Geometry(*form.ComboBox123);
    ASSERT_FALSE(opened.isEmpty());
    // The box in global coordinates, for comparing with the opened list.
    const QRect box(form.ComboBox123->mapToGlobal(QPoint(0, 0)), form.ComboBox123->size());
    EXPECT_GE(opened.top(), box.bottom());
    EXPECT_EQ(opened.left(), box.left());
    // 428 is twice the port list's 214 pixels.
    EXPECT_EQ(opened.width(), 428);
    EXPECT_EQ(OpenedList::RowsShown(*form.ComboBox123), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    const int rowHeight = OpenedList::RenderedRow(*form.ComboBox123, 0).height();
    // The list is less than nine row heights tall, so eight rows show and not nine.
    EXPECT_LT(opened.height(), 9 * rowHeight);
    EXPECT_TRUE(OpenedList::ShowsScrollBar(*form.ComboBox123));
    for (int row = 0; row < 20; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(OpenedList::DrawnAsWithRoom(*form.ComboBox123, row));
    }
    // Closes the list so that it does not stay open after the test.
    form.ComboBox123->hidePopup();
}

TEST_F(WindowBehaviourTest, ListsOpenBelowTheirBoxesScrolledToTheSelectedRow) {
    // Row 15 lies beyond the first eight rows, so the list must scroll to show it.
    form.ComboBox123->setCurrentIndex(15);
    for (TComboBox* list : {form.ComboBox123, form.ComboBox2}) {
        // On its arrow: a click into the baud rate box's text only places the cursor.
        QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(list->width() - 6, list->height() / 2));
        const QRect opened = OpenedList::Geometry(*list);
        EXPECT_GE(opened.top(), list->mapToGlobal(QPoint(0, list->height() - 1)).y());
        // Row 15 must be in view for the ship type list and row 3 for the baud rate list.
        EXPECT_TRUE(OpenedList::RowsShown(*list).contains(list == form.ComboBox2 ? 3 : 15));
        list->hidePopup();
    }
    // The baud rate list has five rows and shows all of them.
    EXPECT_EQ(OpenedList::RowsShown(*form.ComboBox2), (QList<int>{0, 1, 2, 3, 4}));
}

TEST_F(WindowBehaviourTest, OpeningTheShipTypeListKeepsItsRowsAndSelection) {
    form.ComboBox123->setCurrentIndex(4);
    QTest::mouseClick(form.ComboBox123, Qt::LeftButton);
    form.ComboBox123->hidePopup();
    // Opening the list leaves all 20 rows and keeps row 4 selected.
    EXPECT_EQ(form.ComboBox123->count(), 20);
    EXPECT_EQ(form.ComboBox123->currentIndex(), 4);
}

TEST_F(WindowBehaviourTest, DataClearSubEmptiesTheShipDataAndSelectsTheDefaultType) {
    for (TEdit* box : {form.Edit111, form.Edit121, form.Edit122, form.Edit131, form.Edit132,
                       form.Edit133, form.Edit134})
        box->setText(QStringLiteral("12"));
    form.ComboBox123->setCurrentIndex(2);

    form.DataClearSub();

    for (TEdit* box :
         {form.Edit121, form.Edit122, form.Edit131, form.Edit132, form.Edit133, form.Edit134})
        EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(form.ComboBox123->currentIndex(), 7);
    EXPECT_EQ(form.ComboBox123->currentText(), QStringLiteral("37 : Vessel- Pleasure craft"));
    // Edit111 lies outside the ship data and keeps its text.
    EXPECT_EQ(form.Edit111->text(), QStringLiteral("12"));
    // DataClearSub also disables the Set button and sends nothing to the port.
    EXPECT_FALSE(form.Button121->isEnabled());
    EXPECT_TRUE(port->log.isEmpty());
}

// With every Set and Read button enabled, a click on any of them would write to
// the port, show a dialog or raise an error; Enter and Escape must do neither.
TEST_F(WindowBehaviourTest, EnterAndEscapeInAnyBoxPressNoButton) {
    EnableSetAndReadButtons();
    form.Edit111->setText(QStringLiteral("431000001"));
    for (const char* name : {"Edit111", "Edit121", "Edit122", "Edit131", "Edit132", "Edit133",
                             "Edit134", "ComboBox123", "ComboBox1", "ComboBox2"}) {
        SCOPED_TRACE(name);
        QWidget* box = Control(QString::fromLatin1(name));
        box->setFocus();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(QApplication::focusWidget(), key);
    }
    EXPECT_TRUE(port->log.isEmpty());
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
    // The button still reads 'Connect', so no key started a connection.
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Connect"));
    EXPECT_EQ(form.Edit111->text(), QStringLiteral("431000001"));
}

TEST_F(WindowBehaviourTest, NoTextCanBeTypedIntoTheShipTypeList) {
    form.ComboBox123->setFocus();
    QTest::keyClicks(form.ComboBox123, QStringLiteral("xyz"));
    // Typed letters do not become the list's text.
    EXPECT_EQ(form.ComboBox123->currentText(), QString());
}

TEST_F(WindowBehaviourTest, BaudRateBoxTakesAnyTextAndChangesNothing) {
    form.ComboBox2->setFocus();
    form.ComboBox2->lineEdit()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("fast!"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(form.ComboBox2->currentText(), QStringLiteral("fast!"));
    // The box keeps the typed text, but Return adds no row: there are still five, and none of them
    // reads 'fast!'.
    EXPECT_EQ(form.ComboBox2->count(), 5);
    EXPECT_EQ(form.ComboBox2->findText(QStringLiteral("fast!")), -1);
    EXPECT_TRUE(port->log.isEmpty());
}
TEST_F(WindowBehaviourTest, ShipNameOfFortyThousandCharactersIsShownWhole) {
    const QString name(40000, u'W');
    // A station reply whose ship name is 40000 characters long; the box shows the name without
    // cutting it.
    form.DecodeRxData(QStringLiteral("$AISSD,JA1XYZ,") + name + QStringLiteral(",1,2,3,4,,AI*00"));
    EXPECT_EQ(form.Edit122->displayText(), name);
}
} // namespace
