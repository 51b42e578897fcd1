/*
 * Runs the window on its real serial port component against a pseudo-terminal peer published as a
 * simulated unit. It checks the bytes written on connect, the baud rate, and how replies are
 * decoded when they arrive split or joined. The LineTest fixture publishes the peer before the
 * window looks up its ports, then selects the unit in the list. SetWaitHooks installs a hook that
 * runs inside the port's waits, which lets tests hang up the peer or click Connect mid-connect.
 * The destructor clears the hooks so none outlives its test.
 */
#include "codec/LineState.h"
#include "link/SimulatedUnits.h"
#include "platform/Clock.h"
#include "platform/SerialComPort.h"
#include "tests/app/LinkWindow.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/SimulatedUnitFolderScope.h"

#include <QPushButton>
#include <QThread>

namespace {

const QString UnitItem = QStringLiteral("Simulated AIS unit (ttySIM0)");
const QByteArray StaticData = "$AISSD,ABC1234,TEST SHIP@@@@@@@@@@@,010,5,2,3,0,AI*41\r\n";
const QByteArray VoyageData = "$AIVSD,30,0.0,0,@@@@@@@@@@@@@@@@@@@@,000000,00,00,00,00*4E\r\n";

// The window on its real serial port component; a pseudo-terminal plays the unit,
// found in the port list as a simulated unit.
class LineTest : public ::testing::Test {
protected:
    // The unit must be published before GetSerialPort fills the port list, or findText would not
    // find it.
    LineTest() : peer(std::make_unique<PtyPeer>()), window(nullptr) {
        units.Publish(*peer, QStringLiteral("ttySIM0"));
        form.GetSerialPort();
        form.ComboBox1->setCurrentIndex(form.ComboBox1->findText(UnitItem));
    }
    ~LineTest() override { SetWaitHooks({}); }

    void Click() { form.Button1->click(); }
    // Connect waits until the peer holds the full connect traffic for counter 0 on top of what it
    // had before the click, and returns whether that arrived.
    bool Connect() {
        const qsizetype before = peer->Received().size();
        Click();
        return peer->WaitForReceived(before + ConnectTraffic(0).size());
    }

    SimulatedUnitFolderScope units;
    std::unique_ptr<PtyPeer> peer;
    LinkWindow window;
    TForm1& form = window.form;
};

TEST_F(LineTest, TheUnitIsListedAndChosen) {
    EXPECT_EQ(form.ComboBox1->currentText(), UnitItem);
}

TEST_F(LineTest, AFirstConnectWritesTheConfigurationThenTheQueriesByteForByte) {
    ASSERT_TRUE(Connect());
    EXPECT_EQ(peer->Received(), ConnectTraffic(0));
    EXPECT_EQ(peer->BaudRate(), 38400);
    EXPECT_TRUE(window.errors.isEmpty());
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Disconnect"));
}

// The second connect's first line ends in 11 and its traffic equals ConnectTraffic(11), so the
// counter continues from the first connect rather than restarting.
TEST_F(LineTest, ASecondConnectCarriesTheCounterOn) {
    ASSERT_TRUE(Connect());
    Click();
    const qsizetype first = peer->Received().size();
    ASSERT_TRUE(Connect());
    const QByteArray second = peer->Received().mid(first);
    EXPECT_TRUE(second.startsWith("$PSMT,0,0,0,0,nmeabaud 38400^2C19200,11*05\r\n"));
    EXPECT_EQ(second, ConnectTraffic(11));
}

TEST_F(LineTest, RepliesToTheQueriesFillTheWindow) {
    // The peer answers each query with its matching reply, so the window fills with no further
    // sends from the test.
    peer->OnReceive = [this](const QByteArray& chunk) {
        if (chunk.contains("$U0AIQ,SSD*54"))
            peer->Send(StaticData);
        if (chunk.contains("$U0AIQ,VSD*51"))
            peer->Send(VoyageData);
    };
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(PumpUntil([this] { return form.ComboBox123->currentIndex() == 0; }));
    EXPECT_TRUE(PumpUntil([this] { return form.Edit121->text() == QLatin1String("ABC1234"); }));
    EXPECT_EQ(form.Edit122->text(), QStringLiteral("TEST SHIP"));
}

TEST_F(LineTest, AReplySplitOverTwoDeliveriesIsDecodedOnce) {
    ASSERT_TRUE(Connect());
    // The first 25 bytes have no line end. They are held in Line.ReceiveData undecoded, and the
    // callsign stays empty until the rest arrives.
    const QByteArray first = StaticData.left(25);
    peer->Send(first);
    ASSERT_TRUE(PumpUntil([&] { return form.Line.ReceiveData == QString::fromLatin1(first); }));
    EXPECT_TRUE(form.Edit121->text().isEmpty());
    peer->Send(StaticData.mid(25));
    ASSERT_TRUE(PumpUntil([this] { return !form.Edit134->text().isEmpty(); }));
    EXPECT_EQ(form.Edit121->text(), QStringLiteral("ABC1234"));
    EXPECT_EQ(form.Edit134->text(), QStringLiteral("3"));
}

TEST_F(LineTest, TwoRepliesTogetherAreBothDecoded) {
    ASSERT_TRUE(Connect());
    peer->Send(StaticData + VoyageData);
    ASSERT_TRUE(PumpUntil([this] { return form.ComboBox123->currentIndex() == 0; }));
    EXPECT_EQ(form.Edit131->text(), QStringLiteral("10"));
}

TEST_F(LineTest, AReplyWhoseDistanceIsNoNumberLeavesTheNextOneDecoded) {
    ASSERT_TRUE(Connect());
    // A non-numeric A field keeps the callsign that came before it and leaves A empty. The VSD
    // line after it is still decoded to row 0.
    peer->Send("$AISSD,CALL,NAME,??,5,2,3,0,AI*00\r\n" + VoyageData);
    ASSERT_TRUE(PumpUntil([this] { return form.ComboBox123->currentIndex() == 0; }));
    EXPECT_EQ(form.Edit121->text(), QStringLiteral("CALL"));
    EXPECT_TRUE(form.Edit131->text().isEmpty());
}

TEST_F(LineTest, AHangUpDuringTheConnectShowsTheErrorAndTheWindowGoesOn) {
    // The hook hangs up the peer once the port is connected, so a write fails. The error is shown,
    // while the button stays Disconnect and Set stays disabled. A second click disconnects. A
    // fresh peer published under the same name then connects cleanly, with the counter back at 0.
    SetWaitHooks({{}, [this](uint32_t ms) {
                      if (form.ComPort1->Connected() && !peer->HungUp())
                          peer->HangUp();
                      QThread::msleep(ms);
                  }});
    Click();
    EXPECT_EQ(window.errors, QStringList{QStringLiteral("WriteFile function failed (Error: 5)")});
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Disconnect"));
    EXPECT_FALSE(form.Button121->isEnabled());
    SetWaitHooks({});

    Click();
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Connect"));
    EXPECT_FALSE(form.ComPort1->Connected());

    peer = std::make_unique<PtyPeer>();
    units.Publish(*peer, QStringLiteral("ttySIM0"));
    window.errors.clear();
    ASSERT_TRUE(Connect());
    EXPECT_TRUE(window.errors.isEmpty());
    EXPECT_TRUE(peer->Received().startsWith("$PSMT,0,0,0,0,nmeabaud 38400^2C19200,0*35\r\n"));
}

TEST_F(LineTest, AConnectInsideTheLastWaitLeavesThePortWhole) {
    bool clicked = false;
    // During the first wait after connecting, a second Connect click is queued, once only. Both
    // connect sequences then reach the peer whole, with counter 0 followed by counter 11, and no
    // error.
    SetWaitHooks({{}, [&](uint32_t ms) {
                      if (form.ComPort1->Connected() && !clicked)
                          LinkWindow::ClickSoon(form.Button1);
                      clicked = clicked || form.ComPort1->Connected();
                      QThread::msleep(ms);
                  }});
    Click();
    EXPECT_TRUE(window.errors.isEmpty());
    EXPECT_TRUE(form.ComPort1->Connected());
    ASSERT_TRUE(peer->WaitForReceived(2 * ConnectTraffic(0).size()));
    EXPECT_EQ(peer->Received(), ConnectTraffic(0) + ConnectTraffic(11));

    // Once disconnected, the device is free for anyone.
    Click();
    // A separate port object opening the same device shows that disconnecting released it.
    const std::unique_ptr<TComPort> other = CreateSerialComPort(SimulatedUnitDevice);
    TComPortSettings settings = other->Settings();
    settings.Port = QStringLiteral("ttySIM0");
    other->SetSettings(settings);
    EXPECT_NO_THROW(other->Open());
}

} // namespace
