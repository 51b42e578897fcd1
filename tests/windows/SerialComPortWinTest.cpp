// The serial port component on Windows against the simulated unit: tests/windows/with-unit
// maps a COM port to the unit's pseudo-terminal (the unit runs on the Linux side) and
// names it, the unit's transcript of received bytes and the record of the modem lines
// in the environment. A pseudo-terminal has no modem lines: what DTR and RTS show here
// is what Wine asked of the device, recorded by the preloaded pty-modem-lines library.
#include "platform/SerialComPort.h"
#include "platform/TComPort.h"
#include "tests/support/Pump.h"
#include "tests/support/QStringPrinter.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Empty when the variable is unset, as when the tests run without tests/windows/with-unit.
QString Environment(const char* name) {
    return qEnvironmentVariable(name);
}

// A Linux path as Windows programs under Wine reach it: through the drive Z:.
QByteArray LinuxFile(const QString& path) {
    // A file that cannot be opened reads as empty bytes, so the polls below keep waiting instead
    // of failing.
    QFile file(QStringLiteral("Z:") + path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns the message of the EComPort the operation raises, or a marker text that matches none of
// the expected messages when nothing is raised; other exception types pass through to the test.
QString MessageOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const EComPort& error) {
        return error.Message();
    }
    return QStringLiteral("(nothing raised)");
}

// Every port here uses 38400 baud, the unit's own speed, with the other settings at their
// defaults; nothing is opened yet.
std::unique_ptr<TComPort> PortOn(const QString& name) {
    std::unique_ptr<TComPort> port = CreateSerialComPort({});
    TComPortSettings settings;
    settings.Port = name;
    settings.BaudRate = 38400;
    port->SetSettings(settings);
    return port;
}

// The library appends a line on each change, so the last line is the current state; trimmed drops
// the final newline, which would otherwise leave an empty last element.
QString LastModemLines() {
    const QList<QByteArray> lines =
        LinuxFile(Environment("QUORVANE_MODEM_LINES")).trimmed().split('\n');
    return QString::fromLatin1(lines.last());
}

class WindowsSerialPort : public testing::Test {
protected:
    // Members are initialized in declaration order, so unitPort is read before the port is built
    // from it.
    const QString unitPort = Environment("QUORVANE_UNIT_PORT");
    std::unique_ptr<TComPort> port = PortOn(unitPort);
};

TEST_F(WindowsSerialPort, OpensClosesAndOpensAgain) {
    // Without the wrapper the port name is empty and the unit cannot be reached, so the failure
    // says how to run the suite.
    ASSERT_FALSE(unitPort.isEmpty()) << "run through tests/windows/with-unit";
    port->Open();
    EXPECT_TRUE(port->Connected());
    port->Close();
    EXPECT_FALSE(port->Connected());
    port->Open();
    EXPECT_TRUE(port->Connected());
}

TEST_F(WindowsSerialPort, RefusesAPortThatIsNotThereOrThatAnotherHolds) {
    // The fixture's port keeps the unit's COM port open, which is what makes the third case fail
    // with error 5 under the preloaded library's one-handle rule.
    port->Open();
    const struct {
        QString name;
        QString message;
    } cases[] = {
        {QStringLiteral("COM9"),
         QStringLiteral("Unable to open com port (Error: 2)\nThere is no such port: choose the "
                        "port again from the list, or plug the unit's cable in.")},
        {QString(),
         QStringLiteral("Unable to open com port (Error: 2)\nThere is no such port: choose the "
                        "port again from the list, or plug the unit's cable in.")},
        {unitPort,
         QStringLiteral("Unable to open com port (Error: 5)\nAnother program has this port "
                        "open: close that program and connect again.")},
    };
    for (const auto& refused : cases) {
        // Each case gets a fresh port, destroyed at the end of its iteration.
        const std::unique_ptr<TComPort> other = PortOn(refused.name);
        // The name is streamed so that a failing case shows which one it was.
        EXPECT_EQ(MessageOf([&] { other->Open(); }), refused.message) << refused.name.toStdString();
        EXPECT_FALSE(other->Connected());
    }
}

TEST_F(WindowsSerialPort, TheUnitReceivesWhatIsWrittenAndNothingStaysQueued) {
    port->Open();
    // All 15 characters, the carriage return and line feed included, must be taken in one call.
    EXPECT_EQ(port->WriteStr(QStringLiteral("$U0AIQ,SSD*54\r\n")), 15);
    EXPECT_TRUE(PumpUntil([&] { return port->OutputCount() == 0; }, 2000));
    const QString transcript = Environment("QUORVANE_UNIT_TRANSCRIPT");
    // The transcript grows as the unit reads, so the test first waits for the sentence to appear
    // and then requires the last 15 bytes to be exactly that sentence.
    EXPECT_TRUE(PumpUntil([&] { return LinuxFile(transcript).contains("SSD"); }, 3000));
    EXPECT_EQ(LinuxFile(transcript).right(15), QByteArray("$U0AIQ,SSD*54\r\n"));
}

TEST_F(WindowsSerialPort, HandsTheUnitsReplyToTheUiThread) {
    QString received;
    std::vector<bool> onUiThread;
    // Each notification records its thread and reads exactly the count it was given; a reply may
    // come in several chunks, so the text is accumulated.
    port->OnRxChar = [&](int count) {
        onUiThread.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
        QString chunk;
        port->ReadStr(chunk, count);
        received += chunk;
    };
    port->Open();
    port->WriteStr(QStringLiteral("$U0AIQ,SMM*43\r\n"));
    // The line feed ends the unit's reply, so its arrival means the whole reply is in.
    EXPECT_TRUE(PumpUntil([&] { return received.endsWith(u'\n'); }, 3000));
    EXPECT_EQ(received, QStringLiteral("$AISMM,0,0,123456789*46\r\n"));
    EXPECT_FALSE(onUiThread.empty());
    // Every notification, not only the first, must run on the UI thread; the check above ensures
    // there was at least one.
    EXPECT_EQ(std::count(onUiThread.begin(), onUiThread.end(), false), 0);
}

TEST_F(WindowsSerialPort, RaisesAndLowersDtrAndRts) {
    port->Open();
    // No pumping happens between a setter and its check, so each change must be recorded before
    // the setter returns.
    EXPECT_EQ(LastModemLines(), QStringLiteral("DTR=0 RTS=0"));
    port->SetDTR(true);
    EXPECT_EQ(LastModemLines(), QStringLiteral("DTR=1 RTS=0"));
    port->SetRTS(true);
    EXPECT_EQ(LastModemLines(), QStringLiteral("DTR=1 RTS=1"));
    port->SetDTR(false);
    EXPECT_EQ(LastModemLines(), QStringLiteral("DTR=0 RTS=1"));
}

TEST_F(WindowsSerialPort, AClosedPortRefusesTheLine) {
    // The port was never opened: the write is refused by the component itself, while the other two
    // reach the system call and report its error code.
    const struct {
        std::function<void()> operation;
        QString message;
    } cases[] = {
        {[&] { port->WriteStr(QStringLiteral("x")); }, QStringLiteral("Port Not Open")},
        {[&] { port->OutputCount(); }, QStringLiteral("ClearCommError function failed (Error: 6)")},
        {[&] { port->SetDTR(true); },
         QStringLiteral("EscapeCommFunction function failed (Error: 6)")},
    };
    for (const auto& refused : cases)
        EXPECT_EQ(MessageOf(refused.operation), refused.message);
}

} // namespace

// The component needs the UI thread's event loop, no window.
int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already removed its own flags from argc and argv, so the application sees
    // only what is left.
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
