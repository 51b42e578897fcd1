#include "tests/e2e/OperatorSession.h"

namespace {

// Every session runs on a bare X server and under a window manager.
class Session : public OperatorSession, public testing::WithParamInterface<WindowManager> {
protected:
    Session() : OperatorSession(GetParam()) {}
};

TEST_P(Session, OperatorProgramsTheUnitFromConnectToClose) {
    ASSERT_NO_FATAL_FAILURE(start());

    QByteArray expected = connectToUnit();

    // Read Data: six queries, no dialog.
    desktop.click(window, readButton);
    expected += readBack() + readBack();
    expectTranscript(expected);
    desktop.screenshot(window, QStringLiteral(QUORVANE_SCREENSHOT));

    // The MMSI, confirmed twice; the read-back follows the information dialog.
    typeInto(mmsiBox, "412345678");
    desktop.click(window, mmsiSet);
    const QString firstConfirmation = answerYes();
    answerYes(firstConfirmation);
    acknowledgeInformation();
    expected += withChecksum("$PSMT,0,0,0,0,set_mmsi 412345678,0") + readBack();
    expectTranscript(expected);
    EXPECT_EQ(unit->waitForState("mmsi", "412345678").value("mmsi"), "412345678");

    // The unit reports the stored MMSI: box and button are locked, so a second
    // attempt sends nothing (the next transcript check would show it).
    typeInto(mmsiBox, "987654321");
    desktop.click(window, mmsiSet);

    // Clear empties the ship data boxes and sends nothing; then the new data
    // is typed (letters in lower case become capitals) and the type picked
    // ten rows below the default row "37 : Vessel- Pleasure craft".
    desktop.click(window, clearButton);
    typeInto(callSignBox, "ja1xyz");
    typeInto(shipNameBox, "sea breeze");
    typeInto(distanceA, "120");
    typeInto(distanceB, "15");
    typeInto(distanceC, "7");
    typeInto(distanceD, "8");
    // The open list finds the row whose text begins with what is typed: "70 : Cargo ships".
    desktop.click(window, shipTypeList);
    desktop.keys({"7", "0", "Return"});
    desktop.click(window, shipSet);
    acknowledgeInformation();
    expected += withChecksum("$U0SSD,JA1XYZ,SEA BREEZE,120,15,7,8,,AI") +
                withChecksum("$U0VSD,70,,,,,,,,") + readBack();
    expectTranscript(expected);
    const auto stored = unit->waitForState("shiptype", "70");
    EXPECT_EQ(stored.value("mmsi"), "412345678");
    EXPECT_EQ(stored.value("callsign"), "JA1XYZ");
    EXPECT_EQ(stored.value("name"), "SEA BREEZE");
    EXPECT_EQ(stored.value("a"), "120");
    EXPECT_EQ(stored.value("b"), "15");
    EXPECT_EQ(stored.value("c"), "7");
    EXPECT_EQ(stored.value("d"), "8");
    EXPECT_EQ(stored.value("shiptype"), "70");

    // Disconnect sends nothing; closing the window ends the program cleanly.
    desktop.click(window, connectButton);
    EXPECT_TRUE(desktop.waitUntilGone(warningTitle)) << "a warning is left open";
    ASSERT_NO_FATAL_FAILURE(closeAndExpectCleanExit());
    EXPECT_EQ(text(unit->transcript()), text(expected));
}

TEST_P(Session, StoredMmsiStaysLockedAcrossReconnectAndCloseWhileConnected) {
    ASSERT_NO_FATAL_FAILURE(start({"--mmsi", "431000123"}));

    QByteArray expected = connectToUnit();

    // Once the read-back has reported the stored MMSI, Set of the MMSI group
    // takes no click: no confirmation, nothing sent.
    desktop.click(window, readButton);
    expected += readBack() + readBack();
    expectTranscript(expected);
    typeInto(mmsiBox, "412345678");
    desktop.click(window, mmsiSet);

    // Disconnect and connect again: the sequence counter goes on from the 17
    // sentences written so far.
    desktop.click(window, connectButton);
    desktop.click(window, connectButton);
    expected += connectSequence(17);
    expectTranscript(expected);
    EXPECT_TRUE(desktop.waitUntilGone(warningTitle)) << "a warning is left open";

    // Closing while connected asks nothing and ends the program; the unit
    // keeps its MMSI and has received nothing more.
    ASSERT_NO_FATAL_FAILURE(closeAndExpectCleanExit());
    EXPECT_EQ(text(unit->transcript()), text(expected));
    EXPECT_EQ(unit->state().value("mmsi"), "431000123");
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, Session,
                         testing::Values(WindowManager::None, WindowManager::Openbox),
                         windowManagerName);

} // namespace
