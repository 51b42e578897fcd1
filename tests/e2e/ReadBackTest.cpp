#include "tests/e2e/OperatorSession.h"

#include <QThread>
#include <csignal>

// The real program against units that answer badly, under openbox. What the
// operator sees is checked by the dialogs' kinds and order, by what the boxes
// let the operator do next, and by the bytes the unit received; the texts of the
// dialogs are checked in the window tests, since nothing here reads text off the
// screen.

namespace {

class UnitReplies : public OperatorSession {
protected:
    UnitReplies() : OperatorSession(WindowManager::Openbox) {}

    // A warning other than `previous` (a confirmation still closing) is open: OK
    // closes it, and the operator goes back to the window, which takes the keys.
    void acknowledgeWarning(const QString& previous = {}) {
        const auto dialog = desktop.waitForWindow(warningTitle, previous);
        ASSERT_TRUE(dialog) << "no warning";
        desktop.focus(*dialog);
        desktop.keys({"Return"});
        ASSERT_TRUE(desktop.waitUntilGone(warningTitle));
        desktop.focus(window);
        settle();
    }

    // The operator waits a moment before typing: the focus comes back to the window,
    // and the last replies of the connect are decoded (a reply of no MMSI empties the
    // MMSI box). Not a measure of speed; a loaded machine takes its time.
    void settle() { QThread::msleep(1000); }

    // Nothing is open beside the main window.
    void expectNoDialog() {
        EXPECT_EQ(desktop.windowsOf(program->processId()), QStringList{window});
    }

    // The MMSI typed into its box, Set clicked and both confirmations answered Yes.
    // Returns the second confirmation's window.
    QString writeMmsi(const QString& mmsi) {
        typeInto(mmsiBox, mmsi);
        desktop.click(window, mmsiSet);
        return answerYes(answerYes());
    }

    QByteArray mmsiSentence(const QByteArray& mmsi) {
        return withChecksum("$PSMT,0,0,0,0,set_mmsi " + mmsi + ",0");
    }

    // Ship data typed into a box each, the first row of the type list kept.
    QByteArray writeShipData() {
        desktop.click(window, clearButton);
        typeInto(callSignBox, "ja1xyz");
        typeInto(shipNameBox, "sea breeze");
        typeInto(distanceA, "120");
        desktop.click(window, shipSet);
        return withChecksum("$U0SSD,JA1XYZ,SEA BREEZE,120,0,0,0,,AI") +
               withChecksum("$U0VSD,37,,,,,,,,") + readBack();
    }
};

TEST_F(UnitReplies, ASilentUnitIsNamedOnceAfterConnectAndReadDataStaysAtHand) {
    ASSERT_NO_FATAL_FAILURE(start({"--silent"}));
    QByteArray expected = connectToUnit();
    ASSERT_NO_FATAL_FAILURE(acknowledgeWarning());
    expectNoDialog();

    // Read Data is enabled and asks again, with no further warning.
    desktop.click(window, readButton);
    expected += readBack() + readBack();
    expectTranscript(expected);
    expectNoDialog();
    ASSERT_NO_FATAL_FAILURE(closeAndExpectCleanExit());
    EXPECT_EQ(text(unit->transcript()), text(expected));
}

TEST_F(UnitReplies, AnMmsiASilentUnitDoesNotConfirmLeavesTheBoxOpenAndEmpty) {
    ASSERT_NO_FATAL_FAILURE(start({"--silent"}));
    QByteArray expected = connectToUnit();
    ASSERT_NO_FATAL_FAILURE(acknowledgeWarning());

    ASSERT_NO_FATAL_FAILURE(acknowledgeWarning(writeMmsi("412345678")));
    expectNoDialog();
    expected += mmsiSentence("412345678") + readBack();
    expectTranscript(expected);

    // The box took the number typed again, alone, and its Set sent it again.
    ASSERT_NO_FATAL_FAILURE(acknowledgeWarning(writeMmsi("412345679")));
    expected += mmsiSentence("412345679") + readBack();
    expectTranscript(expected);
    ASSERT_NO_FATAL_FAILURE(closeAndExpectCleanExit());
    EXPECT_EQ(text(unit->transcript()), text(expected));
    EXPECT_EQ(unit->state().value("mmsi"), "000000000");
}

TEST_F(UnitReplies, AUnitThatIgnoresWritesGetsWarningsAndNoNotice) {
    ASSERT_NO_FATAL_FAILURE(start({"--ignore-writes"}));
    QByteArray expected = connectToUnit();
    expectNoDialog();

    ASSERT_NO_FATAL_FAILURE(acknowledgeWarning(writeMmsi("412345678")));
    expectNoDialog();
    expected += mmsiSentence("412345678") + readBack();
    expectTranscript(expected);

    expected += writeShipData();
    ASSERT_NO_FATAL_FAILURE(acknowledgeWarning());
    expectNoDialog();
    expectTranscript(expected);
    ASSERT_NO_FATAL_FAILURE(closeAndExpectCleanExit());
    EXPECT_EQ(text(unit->transcript()), text(expected));
    const auto stored = unit->state();
    EXPECT_EQ(stored.value("mmsi"), "000000000");
    EXPECT_EQ(stored.value("callsign"), "SIM1234");
}

TEST_F(UnitReplies, AnotherMmsiStoredGetsAWarningAndLocksTheBox) {
    ASSERT_NO_FATAL_FAILURE(start({"--store-mmsi", "431999999"}));
    QByteArray expected = connectToUnit();

    ASSERT_NO_FATAL_FAILURE(acknowledgeWarning(writeMmsi("412345678")));
    expectNoDialog();
    expected += mmsiSentence("412345678") + readBack();
    expectTranscript(expected);
    EXPECT_EQ(unit->waitForState("mmsi", "431999999").value("mmsi"), "431999999");

    // The box is locked: its Set takes no click and asks nothing.
    desktop.click(window, mmsiSet);
    expectNoDialog();
    desktop.click(window, readButton);
    expected += readBack() + readBack();
    expectTranscript(expected);
    ASSERT_NO_FATAL_FAILURE(closeAndExpectCleanExit());
    EXPECT_EQ(text(unit->transcript()), text(expected));
}

TEST_F(UnitReplies, AnMmsiTheUnitReportsDuringTheConfirmationsIsNotOverwritten) {
    ASSERT_NO_FATAL_FAILURE(start({"--own-mmsi", "431000077"}));
    QByteArray expected = connectToUnit();

    settle();
    typeInto(mmsiBox, "412345678");
    desktop.click(window, mmsiSet);
    const auto first = desktop.waitForWindow(warningTitle);
    ASSERT_TRUE(first) << "no first confirmation";
    // The MMSI is entered at the unit, which reports it at once.
    unit->signal(SIGUSR1);
    EXPECT_EQ(unit->waitForState("mmsi", "431000077").value("mmsi"), "431000077");
    desktop.focus(*first);
    desktop.keys({"alt+y"});
    ASSERT_NO_FATAL_FAILURE(acknowledgeWarning(answerYes(*first)));
    expectNoDialog();

    // Nothing was sent: the next bytes the unit receives are Read Data's.
    desktop.click(window, readButton);
    expected += readBack() + readBack();
    expectTranscript(expected);
    ASSERT_NO_FATAL_FAILURE(closeAndExpectCleanExit());
    EXPECT_EQ(text(unit->transcript()), text(expected));
    EXPECT_EQ(unit->state().value("mmsi"), "431000077");
}

} // namespace
