/*
 * Types into each filtered edit box of the main window through simulated key presses and checks
 * what the box keeps. Edit121 and Edit122 turn letters to upper case and the other five drop
 * letters. Every box drops full-width and accented characters, clipboard shortcuts and Ctrl with a
 * letter, while Backspace and the editing keys still work and pasted text goes in unfiltered.
 * TypingTest takes a box and a text as each case, while EveryBoxTest runs each editing check on
 * all seven boxes.
 */
#include "tests/app/MainWindowFixture.h"
#include "tests/support/CaseName.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>

namespace {
// The box's object name, the keys typed, and the text the box should end with.
struct Typing {
    const char* box;
    QString typed;
    QString shown;
};

// Lets gtest print a case as its box name and typed text when a test fails.
void PrintTo(const Typing& typing, std::ostream* os) {
    *os << typing.box << " \"" << typing.typed.toStdString() << '"';
}

class TypingTest : public MainWindowTest, public testing::WithParamInterface<Typing> {
protected:
    // Finds the box by its object name.
    TEdit* box() { return static_cast<TEdit*>(Control(QString::fromLatin1(GetParam().box))); }
};

TEST_P(TypingTest, BoxKeepsOnlyItsAcceptedCharacters) {
    box()->setFocus();
    QTest::keyClicks(box(), GetParam().typed);
    EXPECT_EQ(box()->text(), GetParam().shown);
}

// Punctuation the ship name box keeps exactly as typed.
const QString namePunctuation = QStringLiteral("\"'\\!?*/[]^_");

// Edit121 drops spaces and '-'. Edit122 keeps spaces but drops '+', '@' and '{|}~`'. The digit
// boxes drop letters, '-', '.' and spaces, so '4x3-1 ' leaves '431'. Typing sets no length limit:
// ten digits, eight call sign letters and 21 name letters all stay, because the limits are checked
// on Set.
INSTANTIATE_TEST_SUITE_P(
    Boxes, TypingTest,
    testing::Values(Typing{"Edit121", QStringLiteral("a"), QStringLiteral("A")},
                    Typing{"Edit122", QStringLiteral("a"), QStringLiteral("A")},
                    Typing{"Edit111", QStringLiteral("a"), QString()},
                    Typing{"Edit131", QStringLiteral("a"), QString()},
                    Typing{"Edit132", QStringLiteral("a"), QString()},
                    Typing{"Edit133", QStringLiteral("a"), QString()},
                    Typing{"Edit134", QStringLiteral("a"), QString()},
                    Typing{"Edit111", QStringLiteral("4x3-1 "), QStringLiteral("431")},
                    Typing{"Edit131", QStringLiteral("12.5"), QStringLiteral("125")},
                    Typing{"Edit122", QStringLiteral("a b"), QStringLiteral("A B")},
                    Typing{"Edit121", QStringLiteral("a b"), QStringLiteral("AB")},
                    Typing{"Edit121", QStringLiteral("JA-1"), QStringLiteral("JA1")},
                    Typing{"Edit122", QStringLiteral("A+B@C"), QStringLiteral("ABC")},
                    Typing{"Edit122", namePunctuation, namePunctuation},
                    Typing{"Edit122", QStringLiteral("a{|}~`"), QStringLiteral("A")},
                    Typing{"Edit111", QStringLiteral("1234567890"), QStringLiteral("1234567890")},
                    Typing{"Edit121", QStringLiteral("ABCDEFGH"), QStringLiteral("ABCDEFGH")},
                    Typing{"Edit122", QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"),
                           QStringLiteral("ABCDEFGHIJKLMNOPQRSTU")}),
    [](const auto& info) {
        // Several cases type the same letters into a box: the number tells them apart.
        return CaseName(
            {info.param.box, info.param.typed.toStdString(), std::to_string(info.index)});
    });

// All seven boxes that filter typed keys.
const char* const allBoxes[] = {"Edit111", "Edit121", "Edit122", "Edit131",
                                "Edit132", "Edit133", "Edit134"};

class EveryBoxTest : public MainWindowTest, public testing::WithParamInterface<const char*> {
protected:
    TEdit* box() { return static_cast<TEdit*>(Control(QString::fromLatin1(GetParam()))); }
};

TEST_P(EveryBoxTest, BackspaceDeletesAsUsual) {
    QTest::keyClicks(box(), QStringLiteral("12"));
    QTest::keyClick(box(), Qt::Key_Backspace);
    EXPECT_EQ(box()->text(), QStringLiteral("1"));
}

TEST_P(EveryBoxTest, EditingKeysWorkAsUsual) {
    QTest::keyClicks(box(), QStringLiteral("123"));
    // Home then Delete removes '1'; End then Left puts the cursor before '3', so '4' lands between
    // them and gives '243'.
    QTest::keyClick(box(), Qt::Key_Home);
    QTest::keyClick(box(), Qt::Key_Delete);
    QTest::keyClick(box(), Qt::Key_End);
    QTest::keyClick(box(), Qt::Key_Left);
    QTest::keyClicks(box(), QStringLiteral("4"));
    EXPECT_EQ(box()->text(), QStringLiteral("243"));
}

TEST_P(EveryBoxTest, FullWidthAndAccentedCharactersAreRejected) {
    QInputMethodEvent commit;
    // A full-width 1, a full-width A and an accented e, committed as an input method would.
    commit.setCommitString(QStringLiteral("\uFF11\uFF21\u00E9"));
    QApplication::sendEvent(box(), &commit);
    // The accented e again, this time as a plain key press.
    QTest::sendKeyEvent(QTest::Click, box(), Qt::Key_Eacute, QStringLiteral("\u00E9"),
                        Qt::NoModifier);
    EXPECT_EQ(box()->text(), QString());
}

TEST_P(EveryBoxTest, ClipboardShortcutsAreDropped) {
    QApplication::clipboard()->setText(QStringLiteral("9"));
    box()->setText(QStringLiteral("12"));
    box()->selectAll();
    // Copy, cut and paste with the whole text selected; neither the box nor the clipboard may
    // change.
    for (Qt::Key key : {Qt::Key_C, Qt::Key_X, Qt::Key_V})
        QTest::keyClick(box(), key, Qt::ControlModifier);
    EXPECT_EQ(box()->text(), QStringLiteral("12"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("9"));
}

// Ctrl with a letter reaches the box as the letter's control character and is
// dropped; Ctrl+H is the control character of Backspace and deletes, as in a
// Windows edit box. QTest sends the letter itself as the key's text, where a desktop
// (xcb) sends the control character: both forms are pressed.
TEST_P(EveryBoxTest, CtrlWithAnyLetterNeverTypesTheLetter) {
    QApplication::clipboard()->setText(QStringLiteral("9"));
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        // Qt's key codes for A to Z are consecutive, so the offset gives the letter's key.
        const auto key = Qt::Key(Qt::Key_A + (letter - 'A'));
        // The lower-case letter, as QTest sends it, and the control character, as xcb sends it:
        // the letter minus 'A' plus 1, so 'H' gives 8.
        const QString texts[] = {QString(QChar(letter - 'A' + 'a')),
                                 QString(QChar(letter - 'A' + 1))};
        for (const QString& text : texts) {
            SCOPED_TRACE(std::string("Ctrl+") + letter + (text.front() < u' ' ? " (control)" : ""));
            box()->setText(QStringLiteral("12"));
            QTest::sendKeyEvent(QTest::Click, box(), key, text, Qt::ControlModifier);
            // setText leaves the cursor at the end, so Ctrl+H deletes the '2'.
            EXPECT_EQ(box()->text(), letter == 'H' ? QStringLiteral("1") : QStringLiteral("12"));
        }
    }
}

TEST_P(EveryBoxTest, PastedTextIsNotFiltered) {
    QApplication::clipboard()->setText(QStringLiteral("a+@"));
    // paste() inserts the clipboard text as it stands; the checks of the Set button catch such
    // text instead.
    box()->paste();
    EXPECT_EQ(box()->text(), QStringLiteral("a+@"));
}

// Names each case after its box.
INSTANTIATE_TEST_SUITE_P(Boxes, EveryBoxTest, testing::ValuesIn(allBoxes),
                         [](const auto& info) { return std::string(info.param); });
} // namespace
