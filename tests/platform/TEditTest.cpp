/*
 * Tests TEdit, an edit box that offers each typed character to its OnKeyPress handler by reference
 * and inserts whatever character the handler leaves there, with code zero meaning nothing goes in.
 * The fixture records each offered code and answers with a replaceable rule. The tests cover
 * several cases: control characters such as Backspace, Enter, Escape and Ctrl+letter are offered
 * by their codes; cursor and delete keys bypass the handler; clipboard shortcuts act only when
 * their codes are passed on; direct pastes are not filtered; input method commits are filtered one
 * character at a time.
 */
#include "platform/TEdit.h"

#include "tests/support/QStringPrinter.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {
// A handler that writes code zero back refuses the key, so the tests return QChar(Dropped) to drop
// a character.
constexpr char16_t Dropped = 0;

// A shown edit box whose handler records every character offered to it and
// answers with what the test's rule makes of it.
class TEditTest : public testing::Test {
protected:
    void SetUp() override {
        // The handler checks the sender is this box and logs the code before the rule runs. It
        // then writes the rule's answer back through the reference, and that answer is what the
        // box inserts.
        box.OnKeyPress = [this](QObject* Sender, QChar& Key) {
            EXPECT_EQ(Sender, &box);
            offered.push_back(Key.unicode());
            Key = rule(Key);
        };
        box.show();
    }

    // Sets the text directly rather than by key presses, then clears the log, so a test's
    // expectations see only the keys it sends afterwards.
    void typeText(const QString& text) {
        box.setText(text);
        offered.clear();
    }

    TEdit box;
    // By default every character is passed on unchanged, so tests that need no filtering leave
    // this as it is.
    std::function<QChar(QChar)> rule = [](QChar key) { return key; };
    std::vector<char16_t> offered;
};

TEST_F(TEditTest, ReplacedCharacterGoesIntoTheBox) {
    // Each key is offered as typed ('a', 'b', '1') and the uppercased answer is what lands in the
    // box.
    rule = [](QChar key) { return key.toUpper(); };
    QTest::keyClicks(&box, QStringLiteral("ab1"));
    EXPECT_EQ(box.text(), QStringLiteral("AB1"));
    EXPECT_EQ(offered, (std::vector<char16_t>{u'a', u'b', u'1'}));
}

TEST_F(TEditTest, CodeZeroPutsNothingIntoTheBox) {
    // In "axbx" each 'x' is answered with code zero, leaving "ab".
    rule = [](QChar key) { return key == u'x' ? QChar(Dropped) : key; };
    QTest::keyClicks(&box, QStringLiteral("axbx"));
    EXPECT_EQ(box.text(), QStringLiteral("ab"));
}

TEST_F(TEditTest, ReplacementReplacesTheSelection) {
    rule = [](QChar key) { return key.toUpper(); };
    typeText(QStringLiteral("abcd"));
    // The selection covers "bc". The Z key offers 'z', the rule makes it 'Z', and it replaces the
    // selection: "a" + "Z" + "d".
    box.setSelection(1, 2);
    QTest::keyClick(&box, Qt::Key_Z);
    EXPECT_EQ(box.text(), QStringLiteral("aZd"));
}

TEST_F(TEditTest, BackspaceIsOfferedAsEightAndDeletes) {
    // With the default rule, Backspace is offered as code 8 and, passed on, deletes the 'c' before
    // the cursor.
    typeText(QStringLiteral("abc"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("ab"));
    EXPECT_EQ(offered, (std::vector<char16_t>{8}));
}

TEST_F(TEditTest, DroppedBackspaceDeletesNothing) {
    // Dropping the Backspace's code 8 also drops the deletion.
    rule = [](QChar) { return QChar(Dropped); };
    typeText(QStringLiteral("abc"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("abc"));
}

// One case: the key and modifiers to press, and the single code the handler should see.
struct OfferedKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    char16_t code;
};

class TEditOfferedKeyTest : public TEditTest, public testing::WithParamInterface<OfferedKey> {};

TEST_P(TEditOfferedKeyTest, ReachesTheHandlerAsItsCharacterCode) {
    // Every code is dropped, so the box stays empty and exactly one code is logged per click.
    rule = [](QChar) { return QChar(Dropped); };
    QTest::keyClick(&box, GetParam().key, GetParam().modifiers);
    EXPECT_EQ(offered, std::vector<char16_t>{GetParam().code});
    EXPECT_EQ(box.text(), QString());
}

// Ctrl+letter arrives as the letter's place in the alphabet (C is 3, V is 22, X is 24), Enter as
// 13 and Escape as 27. Each name becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(Keys, TEditOfferedKeyTest,
                         testing::Values(OfferedKey{"Letter", Qt::Key_A, Qt::NoModifier, u'a'},
                                         OfferedKey{"Blank", Qt::Key_Space, Qt::NoModifier, u' '},
                                         OfferedKey{"Enter", Qt::Key_Return, Qt::NoModifier, 13},
                                         OfferedKey{"Escape", Qt::Key_Escape, Qt::NoModifier, 27},
                                         OfferedKey{"CtrlC", Qt::Key_C, Qt::ControlModifier, 3},
                                         OfferedKey{"CtrlV", Qt::Key_V, Qt::ControlModifier, 22},
                                         OfferedKey{"CtrlX", Qt::Key_X, Qt::ControlModifier, 24}),
                         [](const auto& info) { return std::string(info.param.name); });

// A control character passed on unchanged is not typed into the box either.
TEST_F(TEditTest, PassedControlCharacterTypesNothing) {
    // The default rule passes 13, 27 and Ctrl+B's 2 unchanged, yet none of them is inserted.
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Escape);
    QTest::keyClick(&box, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(offered, (std::vector<char16_t>{13, 27, 2}));
    EXPECT_EQ(box.text(), QString());
}

// The keys pressed in order on "abcd" with the cursor at 2, then the expected text and cursor
// position.
struct EditingKey {
    const char* name;
    std::vector<Qt::Key> keys;
    QString text;
    int cursor;
};

class TEditEditingKeyTest : public TEditTest, public testing::WithParamInterface<EditingKey> {};

// Even a handler that drops every character leaves these keys working.
TEST_P(TEditEditingKeyTest, IsNotOfferedAndWorksAsUsual) {
    // Every character is dropped, so an empty log proves these keys never reach the handler.
    rule = [](QChar) { return QChar(Dropped); };
    typeText(QStringLiteral("abcd"));
    box.setCursorPosition(2);
    for (Qt::Key key : GetParam().keys)
        QTest::keyClick(&box, key);
    EXPECT_TRUE(offered.empty());
    EXPECT_EQ(box.text(), GetParam().text);
    EXPECT_EQ(box.cursorPosition(), GetParam().cursor);
}

// For example, EndLeftDelete: End moves the cursor to 4, Left moves it to 3, and Delete removes
// 'd', giving "abc" with the cursor at 3.
INSTANTIATE_TEST_SUITE_P(
    Keys, TEditEditingKeyTest,
    testing::Values(EditingKey{"Delete", {Qt::Key_Delete}, QStringLiteral("abd"), 2},
                    EditingKey{"Left", {Qt::Key_Left}, QStringLiteral("abcd"), 1},
                    EditingKey{"Right", {Qt::Key_Right}, QStringLiteral("abcd"), 3},
                    EditingKey{"Home", {Qt::Key_Home}, QStringLiteral("abcd"), 0},
                    EditingKey{"End", {Qt::Key_End}, QStringLiteral("abcd"), 4},
                    EditingKey{
                        "HomeDelete", {Qt::Key_Home, Qt::Key_Delete}, QStringLiteral("bcd"), 0},
                    EditingKey{"EndLeftDelete",
                               {Qt::Key_End, Qt::Key_Left, Qt::Key_Delete},
                               QStringLiteral("abc"),
                               3}),
    [](const auto& info) { return std::string(info.param.name); });

// The clipboard shortcuts act only when the handler passes their characters on.
class TEditClipboardTest : public TEditTest {
protected:
    // The clipboard starts as "clip" and "bc" of "abcd" is selected. A copy or cut therefore shows
    // as a changed clipboard, and a paste as "bc" replaced.
    void SetUp() override {
        TEditTest::SetUp();
        QApplication::clipboard()->setText(QStringLiteral("clip"));
        typeText(QStringLiteral("abcd"));
        box.setSelection(1, 2);
    }

    void pressCtrl(Qt::Key key) { QTest::keyClick(&box, key, Qt::ControlModifier); }
    QString clipboard() const { return QApplication::clipboard()->text(); }
};

TEST_F(TEditClipboardTest, DroppedCtrlCCopiesNothing) {
    // Ctrl+C's code 3 is dropped, so the clipboard keeps "clip".
    rule = [](QChar) { return QChar(Dropped); };
    pressCtrl(Qt::Key_C);
    EXPECT_EQ(clipboard(), QStringLiteral("clip"));
    EXPECT_EQ(box.text(), QStringLiteral("abcd"));
}

TEST_F(TEditClipboardTest, DroppedCtrlVPastesNothing) {
    rule = [](QChar) { return QChar(Dropped); };
    pressCtrl(Qt::Key_V);
    EXPECT_EQ(box.text(), QStringLiteral("abcd"));
}

TEST_F(TEditClipboardTest, DroppedCtrlXCutsNothing) {
    rule = [](QChar) { return QChar(Dropped); };
    pressCtrl(Qt::Key_X);
    EXPECT_EQ(box.text(), QStringLiteral("abcd"));
    EXPECT_EQ(clipboard(), QStringLiteral("clip"));
}

TEST_F(TEditClipboardTest, PassedCtrlCCopies) {
    pressCtrl(Qt::Key_C);
    EXPECT_EQ(clipboard(), QStringLiteral("bc"));
    EXPECT_EQ(box.text(), QStringLiteral("abcd"));
}

TEST_F(TEditClipboardTest, PassedCtrlVPastes) {
    // Passed on, Ctrl+V replaces the selected "bc" with "clip".
    pressCtrl(Qt::Key_V);
    EXPECT_EQ(box.text(), QStringLiteral("aclipd"));
}

TEST_F(TEditClipboardTest, PassedCtrlXCuts) {
    // Cutting removes "bc" from the box and puts it on the clipboard.
    pressCtrl(Qt::Key_X);
    EXPECT_EQ(box.text(), QStringLiteral("ad"));
    EXPECT_EQ(clipboard(), QStringLiteral("bc"));
}

TEST_F(TEditTest, PastedTextIsNotFiltered) {
    // Even though the rule drops everything, calling paste() directly inserts the clipboard text
    // unfiltered, and nothing is offered.
    rule = [](QChar) { return QChar(Dropped); };
    QApplication::clipboard()->setText(QStringLiteral("x+@"));
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("x+@"));
    EXPECT_TRUE(offered.empty());
}

TEST_F(TEditTest, InputMethodCommitIsFilteredCharacterByCharacter) {
    // ASCII characters pass and others are dropped. Of the three committed characters, only '1'
    // survives, so the box reads "a1", and all three are offered in order.
    rule = [](QChar key) { return key.unicode() < 128 ? key : QChar(Dropped); };
    typeText(QStringLiteral("a"));
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("\uFF21"
                                          "1\uFF11"));
    QApplication::sendEvent(&box, &commit);
    EXPECT_EQ(box.text(), QStringLiteral("a1"));
    EXPECT_EQ(offered, (std::vector<char16_t>{0xFF21, u'1', 0xFF11}));
}

// Start and length give the replaced range relative to the cursor, as
// QInputMethodEvent::setCommitString takes them.
struct Replacement {
    const char* name;
    int start;
    int length;
    QString commit;
    QString text;
};

class TEditReplacementTest : public TEditTest, public testing::WithParamInterface<Replacement> {};

// An input method may replace what stands before the cursor (a Korean syllable
// growing, a correction): the box "abcd" with the cursor after "c" takes the
// filtered commit in place of the characters the input method names.
TEST_P(TEditReplacementTest, TheCommitReplacesTheNamedCharacters) {
    // ASCII is passed uppercased and anything else is dropped.
    rule = [](QChar key) { return key.unicode() < 128 ? key.toUpper() : QChar(Dropped); };
    typeText(QStringLiteral("abcd"));
    box.setCursorPosition(3);
    QInputMethodEvent commit;
    commit.setCommitString(GetParam().commit, GetParam().start, GetParam().length);
    QApplication::sendEvent(&box, &commit);
    EXPECT_EQ(box.text(), GetParam().text);
}

// With the cursor at 3 in "abcd": TwoCharacters replaces "bc" (start -2, length 2) with "XY";
// FromTheStart replaces "abc" with "Z"; AfterTheCursor replaces 'd'; Inserted, with length 0, only
// inserts; WithADroppedCharacter drops the first character, so only 'Y' replaces 'c'.
INSTANTIATE_TEST_SUITE_P(
    Commits, TEditReplacementTest,
    testing::Values(
        Replacement{"LastCharacter", -1, 1, QStringLiteral("x"), QStringLiteral("abXd")},
        Replacement{"TwoCharacters", -2, 2, QStringLiteral("xy"), QStringLiteral("aXYd")},
        Replacement{"FromTheStart", -3, 3, QStringLiteral("z"), QStringLiteral("Zd")},
        Replacement{"AfterTheCursor", 0, 1, QStringLiteral("x"), QStringLiteral("abcX")},
        Replacement{"WithADroppedCharacter", -1, 1, QStringLiteral("\uFF58y"),
                    QStringLiteral("abYd")},
        Replacement{"Inserted", 0, 0, QStringLiteral("x"), QStringLiteral("abcXd")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TEditTest, AnInputMethodCompositionIsOfferedOnlyOnceCommitted) {
    // A preedit string is neither offered nor inserted. Only the commit is offered, once, and the
    // rule drops it as non-ASCII, so the text stays "a".
    rule = [](QChar key) { return key.unicode() < 128 ? key : QChar(Dropped); };
    typeText(QStringLiteral("a"));
    QInputMethodEvent composing(QStringLiteral("\u304B"), {});
    QApplication::sendEvent(&box, &composing);
    EXPECT_EQ(box.text(), QStringLiteral("a"));
    EXPECT_TRUE(offered.empty());
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("\u30AB"));
    QApplication::sendEvent(&box, &commit);
    EXPECT_EQ(box.text(), QStringLiteral("a"));
    EXPECT_EQ(offered, (std::vector<char16_t>{0x30AB}));
}

// With no OnKeyPress assigned, a commit goes in unchanged, non-ASCII characters included.
TEST(TEditWithoutHandler, TakesAnInputMethodCommitAsItIs) {
    TEdit box;
    box.show();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("\u30AB1"));
    QApplication::sendEvent(&box, &commit);
    EXPECT_EQ(box.text(), QStringLiteral("\u30AB1"));
}

TEST_F(TEditTest, TakesTextOfAnyLength) {
    // 1 << 20 is 1048576 'N's. end(false) moves the cursor to the end without selecting, so the
    // typed "ab" is appended.
    const QString mebibyte(1 << 20, u'N');
    typeText(mebibyte);
    box.end(false);
    QTest::keyClicks(&box, QStringLiteral("ab"));
    EXPECT_EQ(box.text(), mebibyte + QStringLiteral("ab"));
}
} // namespace
