/*
 * Exercises the serial port component that CreateSerialComPort makes, using pseudo-terminals in
 * place of devices. Each test publishes a PtyPeer under a ttySIM name in a scoped simulated-unit
 * folder, and the port finds it through the SimulatedUnitDevice lookup. The test then checks what
 * the far end receives, or sends it bytes. The fixture's OnRxChar handler reads exactly the count
 * it is given, so deliveries only show in read and counts while Qt events are pumped. Failures are
 * checked by the message text of the EComPort the component raises, captured by MessageOf.
 */
#include "platform/SerialComPort.h"

#include "link/SimulatedUnits.h"
#include "platform/TComPort.h"
#include "tests/support/CaseName.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/Pump.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/SimulatedUnitFolderScope.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Runs the operation and returns the message of the EComPort it raises, or a fixed marker when it
// raises none; an exception of any other type passes on to the test.
QString MessageOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const EComPort& error) {
        return error.Message();
    }
    return QStringLiteral("(nothing raised)");
}

// Keeps the event loop turning for the whole time given, unlike PumpUntil, which stops at its
// condition; tests use it to give a late delivery a chance to come, or to show that nothing more
// comes.
void PumpFor(int ms) {
    const QDeadlineTimer until(ms);
    while (!until.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Without the 1 ms sleep, processEvents returns at once when nothing is pending and the
        // loop would spin, adding its own CPU time to what the hang-up test measures.
        QThread::msleep(1);
    }
}

// Only the port name and the speed are set, 38400 unless given; every other field keeps the
// TComPortSettings default.
TComPortSettings LineSettings(const QString& port, int32_t baudRate = 38400) {
    TComPortSettings settings;
    settings.Port = port;
    settings.BaudRate = baudRate;
    return settings;
}

// Each test gets a fresh peer published as ttySIM0 and a port set to it but not yet opened;
// members are destroyed in reverse order, so the port goes before the peer and the folder.
class SerialComPortTest : public ::testing::Test {
protected:
    SerialComPortTest() {
        folder.Publish(peer, QStringLiteral("ttySIM0"));
        port->SetSettings(LineSettings(QStringLiteral("ttySIM0")));
        // Reading exactly count characters inside the handler drains each delivery, so read holds
        // everything received in order and counts shows how it was split.
        port->OnRxChar = [this](int count) {
            counts.push_back(count);
            QString chunk;
            port->ReadStr(chunk, count);
            read += chunk;
        };
    }

    SimulatedUnitFolderScope folder;
    PtyPeer peer;
    std::unique_ptr<TComPort> port = CreateSerialComPort(SimulatedUnitDevice);
    std::vector<int> counts;
    QString read;
};

// A second Open on an open port and a second Close on a closed one change nothing, and a closed
// port opens again.
TEST_F(SerialComPortTest, OpensAndClosesOnce) {
    port->Open();
    port->Open();
    EXPECT_TRUE(port->Connected());
    port->Close();
    port->Close();
    EXPECT_FALSE(port->Connected());
    port->Open();
    EXPECT_TRUE(port->Connected());
}

// A name the lookup resolves opens the peer's device; a name the lookup answers with an empty
// string, and that no device carries, makes Open raise.
TEST(SerialComPortLookup, OpensTheDeviceTheLookupGivesElseTheOneInDev) {
    PtyPeer peer;
    const std::unique_ptr<TComPort> port = CreateSerialComPort([&](const QString& name) {
        return name == QStringLiteral("unit") ? peer.DevicePath() : QString();
    });
    port->SetSettings(LineSettings(QStringLiteral("unit")));
    port->Open();
    port->WriteStr(QStringLiteral("x"));
    EXPECT_TRUE(peer.WaitForReceived(1));
    EXPECT_EQ(peer.Received(), QByteArray("x"));
    port->Close();
    port->SetSettings(LineSettings(QStringLiteral("quorvane-absent")));
    EXPECT_EQ(MessageOf([&] { port->Open(); }),
              QStringLiteral("Unable to open com port (Error: 2)"));
}

// A speed set before Open takes effect at Open; a SetSettings with the same port name on the open
// port changes the speed in place and leaves the port connected.
TEST_F(SerialComPortTest, AppliesTheLineSpeedAtOpenAndAtOnceWhenOpen) {
    port->SetSettings(LineSettings(QStringLiteral("ttySIM0"), 1200));
    port->Open();
    EXPECT_EQ(peer.BaudRate(), 1200);
    port->SetSettings(LineSettings(QStringLiteral("ttySIM0"), 38400));
    EXPECT_EQ(peer.BaudRate(), 38400);
    EXPECT_TRUE(port->Connected());
}

// Changing the port name while open moves the port to the new device: the write reaches only the
// second peer and the first receives nothing.
TEST_F(SerialComPortTest, ANewPortReopensOnIt) {
    PtyPeer other;
    folder.Publish(other, QStringLiteral("ttySIM1"));
    port->Open();
    port->SetSettings(LineSettings(QStringLiteral("ttySIM1")));
    EXPECT_TRUE(port->Connected());
    port->WriteStr(QStringLiteral("x"));
    EXPECT_TRUE(other.WaitForReceived(1));
    EXPECT_EQ(other.Received(), QByteArray("x"));
    EXPECT_TRUE(peer.Received().isEmpty());
}

// While one port holds the device, a second port on it fails with a message that names the
// holder's process and PID, here this test process, and it opens once the first port closes.
TEST_F(SerialComPortTest, IsNotSharedWhileOpen) {
    port->Open();
    const std::unique_ptr<TComPort> second = CreateSerialComPort(SimulatedUnitDevice);
    second->SetSettings(LineSettings(QStringLiteral("ttySIM0")));
    EXPECT_EQ(MessageOf([&] { second->Open(); }),
              QStringLiteral("Unable to open com port (Error: 16)\nserial_port_tes (PID %1)")
                  .arg(::getpid()));
    EXPECT_FALSE(second->Connected());
    port->Close();
    second->Open();
    EXPECT_TRUE(second->Connected());
}

// A configured port name and the exact message Open must raise for it.
struct OpenFailure {
    const char* port;
    const char* message;
};

class SerialComPortOpenFailureTest : public ::testing::TestWithParam<OpenFailure> {};

TEST_P(SerialComPortOpenFailureTest, RaisesAndStaysClosed) {
    SimulatedUnitFolderScope folder;
    // ttySIM9 links to /dev/null, a character device that is not a pseudo-terminal, so the lookup
    // does not resolve it.
    folder.PublishLink(QStringLiteral("/dev/null"), QStringLiteral("ttySIM9"));
    const std::unique_ptr<TComPort> port = CreateSerialComPort(SimulatedUnitDevice);
    port->SetSettings(LineSettings(QString::fromUtf8(GetParam().port)));
    EXPECT_EQ(MessageOf([&] { port->Open(); }), QString::fromUtf8(GetParam().message));
    EXPECT_FALSE(port->Connected());
}

INSTANTIATE_TEST_SUITE_P(
    Ports, SerialComPortOpenFailureTest,
    ::testing::Values(OpenFailure{"", "Unable to open com port (Error: 2)"},
                      OpenFailure{"ttyQVNONE7", "Unable to open com port (Error: 2)"},
                      OpenFailure{"B) (COM3", "Unable to open com port (Error: 2)"},
                      // a link to anything but a pseudo-terminal is no simulated unit
                      OpenFailure{"ttySIM9", "Unable to open com port (Error: 2)"}),
    [](const auto& info) { return CaseName({info.param.port}); });

// Codes 0 to 255 each go out as the byte of that code. WriteStr returns the number of characters
// it wrote: 257 here, and 0 for an empty string. Nothing stays queued once the peer has
// everything.
TEST_F(SerialComPortTest, WritesOneByteOfEachCharacterInOrder) {
    QString text;
    for (int code = 0; code < 256; ++code)
        text.append(QChar(code));
    text.append(QChar(0x0141)); // only the low 8 bits go out: 0x41
    port->Open();
    EXPECT_EQ(port->WriteStr(text), 257);
    EXPECT_EQ(port->WriteStr(QString()), 0);
    ASSERT_TRUE(peer.WaitForReceived(257));
    QByteArray expected;
    for (int code = 0; code < 256; ++code)
        expected.append(static_cast<char>(code));
    expected.append('A');
    EXPECT_EQ(peer.Received(), expected);
    EXPECT_EQ(port->OutputCount(), 0);
}

// The reverse mapping: every byte from 0 to 255 arrives as the QChar of that code, and no delivery
// announces zero characters.
TEST_F(SerialComPortTest, DeliversEveryReceivedByteAsTheCharacterOfItsCode) {
    QByteArray bytes;
    for (int code = 0; code < 256; ++code)
        bytes.append(static_cast<char>(code));
    port->Open();
    peer.Send(bytes);
    ASSERT_TRUE(PumpUntil([&] { return read.size() >= 256; }));
    ASSERT_EQ(read.size(), 256);
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(read[code].unicode(), code);
    for (int count : counts)
        EXPECT_GT(count, 0);
}

// With a handler that does not read, the announced count grows to all six pending bytes; ReadStr
// then returns no more than asked, and the rest waits for the next call.
TEST_F(SerialComPortTest, ReadsNoMoreThanAsked) {
    port->OnRxChar = [this](int count) { counts.push_back(count); };
    port->Open();
    peer.Send("abcdef");
    ASSERT_TRUE(PumpUntil([&] { return !counts.empty() && counts.back() == 6; }));
    QString first;
    EXPECT_EQ(port->ReadStr(first, 2), 2);
    QString rest;
    EXPECT_EQ(port->ReadStr(rest, 100), 4);
    EXPECT_EQ(first + rest, QStringLiteral("abcdef"));
}

// Characters that were announced but not read before Close are discarded, so after reopening only
// the new bytes are read.
TEST_F(SerialComPortTest, CloseDropsWhatWasNotRead) {
    port->OnRxChar = [this](int count) { counts.push_back(count); };
    port->Open();
    peer.Send("old");
    ASSERT_TRUE(PumpUntil([&] { return !counts.empty(); }));
    port->Close();
    port->Open();
    peer.Send("new");
    ASSERT_TRUE(PumpUntil([&] { return counts.size() >= 2; }));
    QString rest;
    port->ReadStr(rest, 100);
    EXPECT_EQ(rest, QStringLiteral("new"));
}

// Bytes that came while nothing looked at the line (no event processed) are dropped
// at Close just as well.
TEST_F(SerialComPortTest, CloseDropsWhatCameUnnoticed) {
    port->Open();
    peer.Send("old");
    // The sleep lets the bytes reach the device while no event is processed, so the port announces
    // nothing before Close.
    QThread::msleep(50);
    port->Close();
    port->Open();
    peer.Send("new");
    ASSERT_TRUE(PumpUntil([&] { return read.size() >= 3; }));
    // Pumping on after the three new characters have arrived gives any stale delivery time to show
    // up and fail the comparison.
    PumpFor(50);
    EXPECT_EQ(read, QStringLiteral("new"));
}

// Holds back every queued call for its lifetime: a delivery of received characters
// that the line has announced stays under way.
class QueuedCallsHeld : public QObject {
public:
    QueuedCallsHeld() { QCoreApplication::instance()->installEventFilter(this); }
    ~QueuedCallsHeld() override { QCoreApplication::instance()->removeEventFilter(this); }
    // Returning true for MetaCall events keeps queued slot calls from reaching their receivers
    // while this filter is installed.
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::MetaCall; }
};

// With queued calls blocked, the component's notice of incoming data cannot reach OnRxChar during
// the pump; Close must then deliver the four announced characters itself, in a single call.
TEST_F(SerialComPortTest, ADeliveryUnderWayAtCloseIsStillHandled) {
    port->Open();
    peer.Send("late");
    {
        QueuedCallsHeld held;
        PumpFor(100);
        ASSERT_TRUE(read.isEmpty());
        port->Close();
    }
    EXPECT_EQ(read, QStringLiteral("late"));
    EXPECT_EQ(counts, std::vector<int>{4});
}

// Close drops output only while the driver still holds it unsent, so that a device
// that takes no more data cannot hold the Close for the kernel's closing wait. A
// pseudo-terminal hands every byte to its master at once and never holds one back:
// that dropping is a real device's matter, and here the line must keep what it took,
// read by the far end or not.
TEST_F(SerialComPortTest, CloseKeepsWhatTheLineHasTaken) {
    port->Open();
    port->WriteStr(QStringLiteral("sent"));
    port->Close();
    // Waiting after Close shows that the bytes outlived Close although the peer had not read them
    // when the port closed.
    ASSERT_TRUE(peer.WaitForReceived(4));
    EXPECT_EQ(peer.Received(), QByteArray("sent"));
}

// A far end that stops reading fills the kernel's buffers and then blocks the
// writes: the write that cannot finish fails after the component's write time-out
// of 100 ms a byte plus 1000 ms, and the line carries bytes again once it reads.
TEST_F(SerialComPortTest, AWriteThatCannotFinishFailsAfterTheWriteTimeOut) {
    port->Open();
    peer.SetReading(false);
    const QString byte = QStringLiteral("x");
    const QString nothing = QStringLiteral("(nothing raised)");
    QString failure = nothing;
    qsizetype written = 0;
    QElapsedTimer blocked;
    // Writes one byte at a time until a write raises, restarting the timer before each write so
    // that elapsed covers only the write that failed; the 1 MiB cap ends the loop if no write ever
    // blocks.
    while (failure == nothing && written < (1 << 20)) {
        blocked.start();
        failure = MessageOf([&] { written += port->WriteStr(byte); });
    }
    EXPECT_EQ(failure, QStringLiteral("WriteFile function failed (Error: 110)"));
    // One byte at 100 ms, plus 1000 ms, gives the 1100 ms lower bound.
    EXPECT_GE(blocked.elapsed(), 1100);
    // More than 1024 successful writes first shows that writes went through while the buffers had
    // room.
    EXPECT_GT(written, 1024);
    peer.SetReading(true);
    // Once the peer reads again, every byte counted as written arrives, all of them 'x'.
    ASSERT_TRUE(peer.WaitForReceived(written));
    EXPECT_EQ(peer.Received().left(written), QByteArray(written, 'x'));
}

// Before Open, writing and reading raise "Port Not Open", while OutputCount and SetDTR raise with
// the name of the call they pass through and error 9.
TEST_F(SerialComPortTest, AClosedPortRefusesEveryOperation) {
    QString rx;
    EXPECT_EQ(MessageOf([&] { port->WriteStr(QStringLiteral("x")); }),
              QStringLiteral("Port Not Open"));
    EXPECT_EQ(MessageOf([&] { port->ReadStr(rx, 1); }), QStringLiteral("Port Not Open"));
    EXPECT_EQ(MessageOf([&] { port->OutputCount(); }),
              QStringLiteral("ClearCommError function failed (Error: 9)"));
    EXPECT_EQ(MessageOf([&] { port->SetDTR(true); }),
              QStringLiteral("EscapeCommFunction function failed (Error: 9)"));
}

// CPU time of this process, in milliseconds.
double CpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    // User and system time are summed, so time spent in the kernel on a line that keeps waking the
    // process counts too.
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The parameter chooses whether events are pumped after the hang-up, before the operations, or the
// operations follow at once.
class SerialComPortHangUpTest : public SerialComPortTest,
                                public ::testing::WithParamInterface<bool> {};

TEST_P(SerialComPortHangUpTest, TheNextOperationRaisesAndCloseStillWorks) {
    const bool eventsSeenHangUp = GetParam();
    port->Open();
    peer.HangUp();
    if (eventsSeenHangUp) {
        const double before = CpuMs();
        PumpFor(300);
        // A line that keeps reporting itself readable would take the whole wait.
        EXPECT_LT(CpuMs() - before, 150.0);
    }
    // After a hang-up the port still reports Connected, but a write and an output count each raise
    // error 5; Close must still succeed and leave the port closed.
    EXPECT_EQ(MessageOf([&] { port->WriteStr(QStringLiteral("$U0AIQ,SMM*43\r\n")); }),
              QStringLiteral("WriteFile function failed (Error: 5)"));
    EXPECT_EQ(MessageOf([&] { port->OutputCount(); }),
              QStringLiteral("ClearCommError function failed (Error: 5)"));
    EXPECT_TRUE(port->Connected());
    port->Close();
    EXPECT_FALSE(port->Connected());
}

INSTANTIATE_TEST_SUITE_P(Line, SerialComPortHangUpTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "AfterEvents" : "Immediately");
});

// After a hang-up and Close, a fresh peer published under the same name lets the same port object
// open it and write to it.
TEST_F(SerialComPortTest, OpensAgainOnANewLineAfterAHangUp) {
    port->Open();
    peer.HangUp();
    PumpFor(50);
    port->Close();
    PtyPeer replugged;
    folder.Publish(replugged, QStringLiteral("ttySIM0"));
    port->Open();
    port->WriteStr(QStringLiteral("ok"));
    ASSERT_TRUE(replugged.WaitForReceived(2));
    EXPECT_EQ(replugged.Received(), QByteArray("ok"));
}

} // namespace
