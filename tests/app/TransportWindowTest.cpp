/*
 * Checks the link window's transport helpers against a fake port and a virtual clock. It covers
 * the wrap-safe deadline test of the tick counter, the sleeping wait that handles queued window
 * messages, and SendString with its drain wait and sequence counter. It also covers the
 * open-then-close port setup and the port list that shows simulated units. TransportTest's window
 * owns the port, so the raw port pointer stays valid as long as the window does. Messages queued
 * with PostMessage show whether a call let the event loop run while it waited.
 */
#include "codec/LineState.h"
#include "platform/Clock.h"
#include "platform/TComPort.h"
#include "tests/app/LinkWindow.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeComPort.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/SimulatedUnitFolderScope.h"

#include <QCoreApplication>

namespace {

// Lets a case give a tick just below the 32-bit wrap; the test casts it back to uint32_t, so
// TwoTo32 - 16 reads as 4294967280.
constexpr uint64_t TwoTo32 = uint64_t{1} << 32;

// A deadline, the counter value, and whether Timeout_Chk should report the deadline as passed.
struct TickCase {
    uint32_t deadline;
    uint64_t tick;
    bool passed;
};

class TimeoutChkTest : public ::testing::TestWithParam<TickCase> {};

TEST_P(TimeoutChkTest, ReadsTheTickCounterAcrossItsWrap) {
    LinkWindow window(std::make_unique<FakeComPort>());
    const uint32_t tick = static_cast<uint32_t>(GetParam().tick);
    // The counter hook returns the fixed tick and no sleep hook is given. Tick 4294967280 is still
    // before deadline 16 because the counter has not yet wrapped, 16 is not past 16, and 17 is.
    SetWaitHooks({[tick] { return tick; }, {}});
    EXPECT_EQ(window.form.Timeout_Chk(GetParam().deadline), GetParam().passed);
    // Timeout_Set adds to the current tick in 32-bit arithmetic, so near the wrap the result wraps
    // too: 4294967280 + 32 gives 16.
    EXPECT_EQ(window.form.Timeout_Set(32), tick + 32u);
    // Removes the fixed counter before the next case runs.
    SetWaitHooks({});
}

INSTANTIATE_TEST_SUITE_P(Ticks, TimeoutChkTest,
                         ::testing::Values(TickCase{16, TwoTo32 - 16, false},
                                           TickCase{16, 16, false}, TickCase{16, 17, true}),
                         [](const auto& info) {
                             // Names each case after its deadline and tick, so a failing case can
                             // be told apart.
                             return CaseName({"Deadline", std::to_string(info.param.deadline),
                                              "Tick", std::to_string(info.param.tick)});
                         });

// The window on a stand-in port with waits on a virtual clock.
class TransportTest : public ::testing::Test {
protected:
    // The window takes ownership of the port, and port stays a borrowed pointer for reading writes
    // and the log. The clock is declared first, so it is built before the window and destroyed
    // after it.
    TransportTest() : port(new FakeComPort), window(std::unique_ptr<TComPort>(port)) {
        // ComPortSetup later reads the port name out of this item text.
        window.ChoosePort(QStringLiteral("Simulated AIS unit (ttySIM0)"));
    }

    // Posts a window message; true once it has been handled.
    void PostMessage() {
        // Queued, so the lambda runs only when the event loop processes events; messageHandled
        // then shows whether the call under test let it run.
        QMetaObject::invokeMethod(
            &window.form, [this] { messageHandled = true; }, Qt::QueuedConnection);
    }

    VirtualClock clock;
    FakeComPort* port;
    LinkWindow window;
    TForm1& form = window.form;
    bool messageHandled = false;
};

// The time given to WaitSlp and the number of sleeps expected.
struct WaitCase {
    uint32_t time;
    int sleeps;
};

class WaitSlpTest : public TransportTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitSlpTest, SleepsUntilTheCounterHasMovedPastTheTimeAndHandlesMessages) {
    PostMessage();
    // The wait sleeps until the counter has moved past the time: 0 takes 1 sleep, 1 takes 2 and 50
    // takes 51.
    form.WaitSlp(GetParam().time);
    EXPECT_EQ(clock.sleeps, GetParam().sleeps);
    EXPECT_TRUE(messageHandled);
}

INSTANTIATE_TEST_SUITE_P(Times, WaitSlpTest,
                         ::testing::Values(WaitCase{0, 1}, WaitCase{1, 2}, WaitCase{50, 51}),
                         [](const auto& info) {
                             return CaseName({"Wait", std::to_string(info.param.time)});
                         });

TEST_F(TransportTest, WaitSlpTestsBeforeItsFirstSleep) {
    // Each read of the counter advances it, so the counter is already past 0 on the next read and
    // WaitSlp returns without sleeping.
    SetWaitHooks({[this] { return clock.now++; }, [this](uint32_t) { ++clock.sleeps; }});
    form.WaitSlp(0);
    EXPECT_EQ(clock.sleeps, 0);
}

TEST_F(TransportTest, SendStringWithNothingQueuedHandlesNoMessage) {
    port->Open();
    const int32_t before = form.Line.SqId;
    PostMessage();
    // With no drain polls the output queue is empty at once, so SendString returns without
    // sleeping or running the event loop.
    EXPECT_TRUE(form.SendString(QStringLiteral("$U0AIQ,SMM*43\r\n")));
    EXPECT_FALSE(messageHandled);
    EXPECT_EQ(clock.sleeps, 0);
    // Each successful send raises SqId by one and keeps SqidS as its decimal text.
    EXPECT_EQ(form.Line.SqId, before + 1);
    EXPECT_EQ(form.Line.SqidS, QString::number(before + 1));
    EXPECT_EQ(port->written, QByteArray("$U0AIQ,SMM*43\r\n"));
}

TEST_F(TransportTest, SendStringWaitsUntilTheQueueHasDrained) {
    port->Open();
    // The port reports pending output for three polls; each poll costs one sleep and lets the
    // posted message run.
    port->drainPolls = 3;
    PostMessage();
    form.SendString(QStringLiteral("x"));
    EXPECT_TRUE(messageHandled);
    EXPECT_EQ(clock.sleeps, 3);
}

TEST_F(TransportTest, AFailedWriteDoesNotAdvanceTheCounter) {
    port->Open();
    // The first write fails, so SendString throws EComPort before the counter moves.
    port->writesBeforeFailure = 0;
    const int32_t before = form.Line.SqId;
    EXPECT_THROW(form.SendString(QStringLiteral("x")), EComPort);
    EXPECT_EQ(form.Line.SqId, before);
}

TEST_F(TransportTest, ComPortSetupLeavesThePortClosedWithTheSettings) {
    // The port is opened with the chosen name and baud rate and then closed again, leaving those
    // settings in place.
    form.ComPortSetup(1200);
    EXPECT_EQ(port->log,
              QStringList({QStringLiteral("Open ttySIM0 1200"), QStringLiteral("Close")}));
    EXPECT_FALSE(port->Connected());
    EXPECT_EQ(port->Settings().Port, QStringLiteral("ttySIM0"));
}

TEST_F(TransportTest, ComPortSetupCutsThePortNameOutOfTheItem) {
    // The name is taken from after the first '(' up to the last ')', so 'A (B) (COM3)' gives 'B)
    // (COM3'.
    window.ChoosePort(QStringLiteral("A (B) (COM3)"));
    form.ComPortSetup(38400);
    EXPECT_EQ(port->Settings().Port, QStringLiteral("B) (COM3"));
}

// The port list over the system's ports and a simulated unit.
class PortListTest : public TransportTest {
protected:
    // units is declared before peer, so it is built first and destroyed last; each test starts
    // with the unit ttySIM0 published.
    PortListTest() { units.Publish(peer, QStringLiteral("ttySIM0")); }

    SimulatedUnitFolderScope units;
    PtyPeer peer;
};

TEST_F(PortListTest, ListsASimulatedUnitAndClearsTheChoice) {
    // Opening and closing the list refreshes it from the ports present.
    form.ComboBox1->showPopup();
    form.ComboBox1->hidePopup();
    const int unit = form.ComboBox1->findText(QStringLiteral("Simulated AIS unit (ttySIM0)"));
    ASSERT_GE(unit, 0);
    EXPECT_EQ(form.ComboBox1->currentIndex(), -1);
    EXPECT_EQ(form.ComboBox1->DroppedWidth(), 2 * form.ComboBox1->width());
    form.ComboBox1->setCurrentIndex(unit);
    // Dropping the list down clears any chosen row and its text.
    form.ComboBox1DropDown(form.ComboBox1);
    EXPECT_EQ(form.ComboBox1->currentIndex(), -1);
    EXPECT_TRUE(form.ComboBox1->currentText().isEmpty());
}

TEST_F(PortListTest, AUnitThatIsGoneIsNoLongerListed) {
    form.GetSerialPort();
    ASSERT_GE(form.ComboBox1->findText(QStringLiteral("Simulated AIS unit (ttySIM0)")), 0);
    // After the peer hangs up, a second scan drops the unit's row.
    peer.HangUp();
    form.GetSerialPort();
    EXPECT_EQ(form.ComboBox1->findText(QStringLiteral("Simulated AIS unit (ttySIM0)")), -1);
}

// Rows go by the number that ends the port name, 9 before 10, whatever order the
// units were started in.
TEST_F(PortListTest, TheOpenedListShowsTheUnitsInTheOrderOfTheirNumbers) {
    PtyPeer tenth;
    PtyPeer ninth;
    PtyPeer second;
    units.Publish(tenth, QStringLiteral("ttySIM10"));
    units.Publish(ninth, QStringLiteral("ttySIM9"));
    units.Publish(second, QStringLiteral("ttySIM2"));
    form.ComboBox1->showPopup();
    form.ComboBox1->hidePopup();
    QStringList shown;
    // Rows for the system's own ports are skipped, so only the simulated units are compared.
    for (int row = 0; row < form.ComboBox1->count(); ++row) {
        if (form.ComboBox1->itemText(row).startsWith(QStringLiteral("Simulated AIS unit")))
            shown.append(form.ComboBox1->itemText(row));
    }
    EXPECT_EQ(shown, QStringList({QStringLiteral("Simulated AIS unit (ttySIM0)"),
                                  QStringLiteral("Simulated AIS unit (ttySIM2)"),
                                  QStringLiteral("Simulated AIS unit (ttySIM9)"),
                                  QStringLiteral("Simulated AIS unit (ttySIM10)")}));
}

TEST_F(PortListTest, TheDropDownIsTwiceAsWideAsTheList) {
    form.ComboBox1DropDown(form.ComboBox1);
    // 428 is twice the box's 214 pixels.
    EXPECT_EQ(form.ComboBox1->DroppedWidth(), 428);
}

} // namespace
