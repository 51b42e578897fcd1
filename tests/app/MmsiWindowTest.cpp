/*
 * Drives the MMSI Set button of the ship data window. It checks the dialogs raised, the bytes
 * written to the fake port, and the state of the MMSI box and button afterwards. Expected texts
 * are wrapped with the fixture's Warning, Question and Information. Answers come in order through
 * AnswerInTurn or from a custom answer function. Table rows clear the recorded dialogs and port
 * bytes and re-enable the controls first, so no row depends on the one before.
 */
#include "tests/app/WindowFixture.h"

#include <QPushButton>

namespace {

// Compared as whole strings, so each line break and every character must match what the window
// shows.
const QString LengthWarning =
    Warning(QStringLiteral("MMSIの桁数が間違っています。\r\nMMSIの桁数は９桁です。"));
const QString RangeWarning = Warning(
    QStringLiteral("MMSIの値が範囲外です。\r\nMMSIの範囲は、200000000 から 799999999 です。"));
const QString FirstConfirmation = Question(QStringLiteral(
    "設定するMSIは正しいですか?\r\n一度MMSIの設定すると消去できません。\r\nよろしいですか?"));
// Only the second confirmation repeats the number; for example, "200000000" is inserted into the
// %1 place.
QString SecondConfirmation(const char* mmsi) {
    return Question(QStringLiteral("MMSIを %1 で設定します。\r\n本当によろしいですか?")
                        .arg(QString::fromLatin1(mmsi)));
}
const QString SetNotice = Information(QStringLiteral("MMSIを設定しました。"));

// The Enter key presses the default button.
int PressDefault(const MessageDlgRequest& request) {
    // Returns what Enter would give for the dialog's default button: mbNo gives mrNo, mbYes gives
    // mrYes, and any other default gives mrOk.
    return request.defaultButton == mbNo ? mrNo : request.defaultButton == mbYes ? mrYes : mrOk;
}

using MmsiSet = ShipDataWindow;

// Rows cover the length warning (8 digits, 10 digits and empty) and the range warning just outside
// both bounds. "020000000" also gets the range warning, since it is nine characters but its value,
// 20000000, is below 200000000. Rows then decline each confirmation by No or by closing with
// mrNone. Finally both bounds are accepted and sent.
TEST_F(MmsiSet, ChecksAndConfirmsBeforeItSends) {
    const struct {
        const char* mmsi;
        std::vector<int> answers;
        QStringList dialogs;
        QByteArray sent;
    } cases[] = {
        {"20000000", {}, {LengthWarning}, ""},
        {"2000000000", {}, {LengthWarning}, ""},
        {"", {}, {LengthWarning}, ""},
        {"199999999", {}, {RangeWarning}, ""},
        {"800000000", {}, {RangeWarning}, ""},
        {"020000000", {}, {RangeWarning}, ""},
        {"200000000", {mrNo}, {FirstConfirmation}, ""},
        {"200000000", {mrNone}, {FirstConfirmation}, ""},
        {"200000000", {mrYes, mrNo}, {FirstConfirmation, SecondConfirmation("200000000")}, ""},
        {"200000000", {mrYes, mrNone}, {FirstConfirmation, SecondConfirmation("200000000")}, ""},
        {"200000000",
         {mrYes, mrYes},
         {FirstConfirmation, SecondConfirmation("200000000"), SetNotice},
         "$PSMT,0,0,0,0,set_mmsi 200000000,0*1F\r\n" + Queries},
        {"799999999",
         {mrYes, mrYes},
         {FirstConfirmation, SecondConfirmation("799999999"), SetNotice},
         "$PSMT,0,0,0,0,set_mmsi 799999999,0*1A\r\n" + Queries},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mmsi);
        dialogs.clear();
        port->written.clear();
        AnswerAsUnit();
        // A successful send locks the box and button, so each row re-enables them before typing.
        form.Edit111->setEnabled(true);
        form.Button111->setEnabled(true);
        form.Edit111->setText(QString::fromLatin1(c.mmsi));
        // Rows stopped by a warning list no answers; the others list one answer per confirmation
        // reached.
        AnswerInTurn(c.answers);
        form.Button111->click();
        EXPECT_EQ(dialogs, c.dialogs);
        EXPECT_EQ(port->written, c.sent);
        // Only rows that write bytes expect the controls locked afterwards, and every row expects
        // the typed text to stay in the box.
        const bool sent = !c.sent.isEmpty();
        EXPECT_EQ(form.Edit111->isEnabled(), !sent);
        EXPECT_EQ(form.Button111->isEnabled(), !sent);
        EXPECT_EQ(form.Edit111->text(), QString::fromLatin1(c.mmsi));
    }
    EXPECT_TRUE(errors.isEmpty());
}

// enterAt picks which confirmation gets the default button (0 for the first, 1 for the second),
// and any earlier confirmation gets Yes. The test expects exactly enterAt + 1 dialogs and no
// bytes, so it passes only if neither confirmation's default leads on to sending.
TEST_F(MmsiSet, EnterOnEitherConfirmationSendsNothing) {
    for (int enterAt : {0, 1}) {
        SCOPED_TRACE(enterAt);
        dialogs.clear();
        form.Edit111->setText(QStringLiteral("431000001"));
        // The index test relies on the open dialog already being in dialogs when answer runs, so
        // size minus one is that dialog's position.
        answer = [this, enterAt](const MessageDlgRequest& request) {
            return dialogs.size() - 1 == enterAt ? PressDefault(request) : int{mrYes};
        };
        form.Button111->click();
        EXPECT_EQ(dialogs.size(), enterAt + 1);
        EXPECT_TRUE(port->written.isEmpty());
        EXPECT_TRUE(form.Button111->isEnabled());
    }
}

// Each text is nine characters long and so passes the length check. The conversion error then
// comes before any warning or confirmation, so dialogs stays empty and the queued Yes answers go
// unused.
TEST_F(MmsiSet, NineCharactersThatAreNotAllDigitsGetTheConversionError) {
    for (const char* mmsi : {" 20000000", "+20000000", "$0BEBC200", "20000000A"}) {
        SCOPED_TRACE(mmsi);
        errors.clear();
        form.Edit111->setText(QString::fromLatin1(mmsi));
        AnswerInTurn({mrYes, mrYes});
        form.Button111->click();
        EXPECT_EQ(errors, QStringList{QStringLiteral("'%1' is not a valid integer value.")
                                          .arg(QString::fromLatin1(mmsi))});
        EXPECT_TRUE(dialogs.isEmpty());
        EXPECT_TRUE(port->written.isEmpty());
        EXPECT_TRUE(form.Edit111->isEnabled());
    }
}

// The answer callback runs while the information notice is open and snapshots the controls and
// written bytes at that moment. This proves the notice comes only after the sentence and queries
// are written and both controls are locked.
TEST_F(MmsiSet, LocksTheBoxAndGivesTheNoticeOnceTheUnitHasReadTheNumberBack) {
    AnswerAsUnit();
    form.Edit111->setText(QStringLiteral("431000001"));
    bool lockedAtNotice = false;
    QString boxAtNotice;
    QByteArray sentAtNotice;
    answer = [&](const MessageDlgRequest& request) {
        if (request.type == TMsgDlgType::mtInformation) {
            lockedAtNotice = !form.Edit111->isEnabled() && !form.Button111->isEnabled();
            boxAtNotice = form.Edit111->text();
            sentAtNotice = port->written;
        }
        return int{mrYes};
    };
    form.Button111->click();
    EXPECT_EQ(dialogs.value(2), SetNotice);
    EXPECT_TRUE(lockedAtNotice);
    EXPECT_EQ(boxAtNotice, QStringLiteral("431000001"));
    EXPECT_EQ(sentAtNotice, "$PSMT,0,0,0,0,set_mmsi 431000001,0*1A\r\n" + Queries);
    EXPECT_EQ(port->written, sentAtNotice);
}

// A report of MMSI 000000000 arrives while the second confirmation is open; the number already
// confirmed is still the one sent, and the box keeps it.
TEST_F(MmsiSet, AReplyOfNoMmsiDuringTheSecondConfirmationDoesNotChangeWhatIsSent) {
    AnswerAsUnit();
    form.Edit111->setText(QStringLiteral("200000000"));
    answer = [this](const MessageDlgRequest&) {
        // dialogs holds two entries only while the second confirmation is being answered.
        if (dialogs.size() == 2) {
            Receive("$AISMM,0,0,000000000*47");
        }
        return int{mrYes};
    };
    form.Button111->click();
    EXPECT_EQ(dialogs.value(1), SecondConfirmation("200000000"));
    EXPECT_EQ(port->written, "$PSMT,0,0,0,0,set_mmsi 200000000,0*1F\r\n" + Queries);
    EXPECT_EQ(form.Edit111->text(), QStringLiteral("200000000"));
}

// writesBeforeFailure of 0 makes the first write fail. After both Yes answers the failure text
// goes to the error box, no notice follows the two confirmations, and both controls stay enabled.
TEST_F(MmsiSet, AFailedWriteLeavesTheBoxOpenAndShowsTheErrorAlone) {
    form.Edit111->setText(QStringLiteral("431000001"));
    port->writesBeforeFailure = 0;
    AnswerInTurn({mrYes, mrYes});
    form.Button111->click();
    EXPECT_EQ(errors, QStringList{QStringLiteral("WriteFile function failed (Error: 5)")});
    EXPECT_EQ(dialogs.size(), 2);
    EXPECT_TRUE(form.Edit111->isEnabled());
    EXPECT_TRUE(form.Button111->isEnabled());
}

} // namespace
