#include "codec/LineState.h"
#include "tests/app/LinkWindow.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeComPort.h"
#include "tests/support/QStringPrinter.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPushButton>
#include <QTimer>

namespace {

const QString UnitItem = QStringLiteral("Simulated AIS unit (ttySIM0)");

// The window on a stand-in port, with waits on a virtual clock.
class ConnectionTest : public ::testing::Test {
protected:
    // The window owns the port through the unique_ptr, and the raw pointer stays for the checks.
    // Members start in declaration order, so the clock is in place before the window is built and
    // form binds to a window already built.
    ConnectionTest() : port(new FakeComPort), window(std::unique_ptr<TComPort>(port)) {
        window.ChoosePort(UnitItem);
    }

    // Captions of the enabled set and read buttons; a size of 3 means all of them are enabled.
    QStringList SetAndReadButtonsEnabled() const {
        QStringList enabled;
        for (QPushButton* button : {form.Button111, form.Button121, form.Button123}) {
            if (button->isEnabled())
                enabled << button->text();
        }
        return enabled;
    }
    void Click() { form.Button1->click(); }

    VirtualClock clock;
    FakeComPort* port;
    LinkWindow window;
    TForm1& form = window.form;
};

// The start-up configuration carries the counter, so a window created after
// another one's traffic shows on the line whether it counts from zero again.
TEST(WindowCreation, ANewWindowCountsItsSentencesFromZeroAgain) {
    VirtualClock clock;
    // Two windows in turn: the second writes the same traffic as the first, from counter 0.
    for (int window = 0; window < 2; ++window) {
        SCOPED_TRACE(window);
        auto* port = new FakeComPort;
        LinkWindow connected{std::unique_ptr<TComPort>(port)};
        connected.ChoosePort(UnitItem);
        connected.form.Button1->click();
        EXPECT_EQ(port->written, ConnectTraffic(0));
    }
}

TEST_F(ConnectionTest, ConnectProbesTheLineThenOpensItAndSendsTheStartUpTraffic) {
    const int32_t before = form.Line.SqId;
    Click();
    // The line is probed at 1200 and then at 38400 baud, each open closed again, before the final
    // open raises DTR and RTS.
    const QStringList opening{QStringLiteral("Open ttySIM0 1200"),
                              QStringLiteral("Close"),
                              QStringLiteral("Open ttySIM0 38400"),
                              QStringLiteral("Close"),
                              QStringLiteral("Open ttySIM0 38400"),
                              QStringLiteral("DTR"),
                              QStringLiteral("RTS")};
    EXPECT_EQ(port->log.mid(0, 7), opening);
    // Eleven log entries follow the opening, and the counter grows by the same eleven.
    EXPECT_EQ(port->log.size(), 7 + 11);
    EXPECT_EQ(port->written, ConnectTraffic(before));
    EXPECT_EQ(form.Line.SqId, before + 11);
    // Three waits of 50 ms, then the half second a unit has to answer: nothing answers here.
    EXPECT_EQ(clock.now, 1000u + 3 * 51 + 501);
    EXPECT_TRUE(port->Connected());
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Disconnect"));
    EXPECT_EQ(SetAndReadButtonsEnabled().size(), 3);
    EXPECT_TRUE(window.errors.isEmpty());
    // 8 data bits, no parity, one stop bit, no XON/XOFF output and a read total constant of 1000.
    const TComPortSettings& settings = port->Settings();
    EXPECT_EQ(settings.DataBits, 8);
    EXPECT_EQ(settings.Parity, TParityBits::prNone);
    EXPECT_EQ(settings.StopBits, TStopBits::sbOneStopBit);
    EXPECT_FALSE(settings.XonXoffOut);
    EXPECT_EQ(settings.ReadTotalConstant, 1000);
}

class BaudRateListTest : public ConnectionTest,
                         public ::testing::WithParamInterface<const char*> {};

// Whatever text the baud rate box holds, even "fast", "" or "-1", the opens stay at 1200 and 38400
// and no error shows.
TEST_P(BaudRateListTest, HasNoEffectOnTheLine) {
    form.ComboBox2->setEditText(QString::fromUtf8(GetParam()));
    Click();
    EXPECT_TRUE(window.errors.isEmpty());
    EXPECT_EQ(
        port->log.filter(QStringLiteral("Open")),
        QStringList({QStringLiteral("Open ttySIM0 1200"), QStringLiteral("Open ttySIM0 38400"),
                     QStringLiteral("Open ttySIM0 38400")}));
}

INSTANTIATE_TEST_SUITE_P(Texts, BaudRateListTest,
                         ::testing::Values("4800", "115200", "38400", "fast", "", "-1"),
                         PrintedName());

// The unit's first word ends the wait; without one the operator is told once, after
// the connect, and the window stays connected.
TEST_F(ConnectionTest, ConnectWarnsOnceWhenNoSentenceOfTheUnitComesBack) {
    const QString noAnswer =
        Warning(QStringLiteral("機器から応答がありません。ポート、配線、電源を確認してください。"));
    // Any sentence with the AI talker and a right checksum ends the wait, whatever its kind. A
    // wrong checksum, noise or an echo of the program's own query does not.
    const struct {
        const char* unit;
        QByteArray answer; // sent back for every query
        QStringList dialogs;
    } cases[] = {
        {"answers", "$AISMM,0,0,000000000*47\r\n", {}},
        {"answers with empty data", "$AISSD,@@@@@@@,@@@@@@@@@@@@@@@@@@@@,0,0,0,0,0,AI*34\r\n", {}},
        {"answers with another sentence", "$AIALR,,,,,*7B\r\n", {}},
        {"never answers", "", {noAnswer}},
        {"answers with a wrong checksum", "$AISMM,0,0,000000000*46\r\n", {noAnswer}},
        {"answers with noise", QByteArray("\x00\xff$AI\r\n", 7), {noAnswer}},
        {"echoes the queries", "$U0AIQ,SMM*43\r\n", {noAnswer}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        // Each case leaves the window connected, so a click first disconnects it and the click
        // below connects again.
        if (form.Button1->text() != ConnectCaption)
            Click();
        window.dialogs.clear();
        // The answer is posted with a zero timer, so it arrives through the event loop during the
        // wait rather than inside the write.
        port->onWrite = [&](const QByteArray& bytes) {
            if (bytes.startsWith("$U0AIQ"))
                QTimer::singleShot(0, &form, [&] { port->Receive(c.answer); });
        };
        Click();
        EXPECT_EQ(window.dialogs, c.dialogs);
        EXPECT_EQ(form.Button1->text(), QStringLiteral("Disconnect"));
        EXPECT_EQ(SetAndReadButtonsEnabled().size(), 3);
    }
    EXPECT_TRUE(window.errors.isEmpty());
}

// The box adds no full stop after ")", whose code lies below that of ".".
TEST_F(ConnectionTest, WithoutAChosenPortShowsTheOpenErrorAndChangesNothing) {
    // With the list emptied there is no port to open: the error shows and the port sees no call at
    // all.
    form.ComboBox1->clear();
    Click();
    EXPECT_EQ(window.errors, QStringList{QStringLiteral("Unable to open com port (Error: 2)")});
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Connect"));
    EXPECT_FALSE(port->Connected());
    EXPECT_TRUE(port->log.isEmpty());
    EXPECT_TRUE(SetAndReadButtonsEnabled().isEmpty());
}

TEST_F(ConnectionTest, AFailedWriteLeavesThePortOpenAndTheButtonsDisabled) {
    const int32_t before = form.Line.SqId;
    // Two writes succeed and the third fails, so the counter grows by only 2.
    port->writesBeforeFailure = 2;
    Click();
    EXPECT_EQ(window.errors, QStringList{QStringLiteral("WriteFile function failed (Error: 5)")});
    EXPECT_EQ(form.Line.SqId, before + 2);
    EXPECT_TRUE(port->Connected());
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Disconnect"));
    // After the failure the port stays open but the set and read buttons stay disabled; the next
    // click disconnects.
    EXPECT_TRUE(SetAndReadButtonsEnabled().isEmpty());
    Click();
    EXPECT_FALSE(port->Connected());
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Connect"));
}

TEST_F(ConnectionTest, DisconnectClosesAndClearsTheShipData) {
    Click();
    for (TEdit* box : {form.Edit111, form.Edit121, form.Edit122, form.Edit131, form.Edit132,
                       form.Edit133, form.Edit134})
        box->setText(QStringLiteral("7"));
    form.Edit111->setEnabled(false);
    form.ComboBox123->setCurrentIndex(0);
    const int32_t before = form.Line.SqId;
    port->log.clear();
    // Disconnecting only closes the port and writes no sentence, so the counter stays where it
    // was.
    Click();
    EXPECT_EQ(port->log, QStringList{QStringLiteral("Close")});
    EXPECT_EQ(form.Line.SqId, before);
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Connect"));
    EXPECT_TRUE(form.Edit111->isEnabled());
    for (TEdit* box : {form.Edit111, form.Edit121, form.Edit122, form.Edit131, form.Edit132,
                       form.Edit133, form.Edit134})
        EXPECT_TRUE(box->text().isEmpty());
    // Row 7 is the default ship type row, 37.
    EXPECT_EQ(form.ComboBox123->currentIndex(), 7);
    EXPECT_TRUE(SetAndReadButtonsEnabled().isEmpty());
    EXPECT_TRUE(form.Button122->isEnabled());
    EXPECT_EQ(form.ComboBox1->count(), 1);
    EXPECT_EQ(form.ComboBox1->currentText(), UnitItem);
}

TEST_F(ConnectionTest, ConnectAgainGoesOnWithTheCounter) {
    const int32_t before = form.Line.SqId;
    // Connect, disconnect, then connect again: the second connect starts from before + 11, because
    // disconnecting does not reset the counter.
    Click();
    Click();
    port->written.clear();
    Click();
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Disconnect"));
    EXPECT_EQ(port->written, ConnectTraffic(before + 11));
}

TEST_F(ConnectionTest, AConnectClickedInsideTheFirstWaitRunsInsideIt) {
    const int32_t before = form.Line.SqId;
    // At the first sleep of the connect's waits a click is queued. The wait runs it, so a whole
    // second connect runs inside the first.
    clock.onSleep = [&](int) {
        if (clock.sleeps == 1)
            LinkWindow::ClickSoon(form.Button1);
    };
    Click();
    EXPECT_TRUE(window.errors.isEmpty());
    EXPECT_TRUE(port->Connected());
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Disconnect"));
    EXPECT_EQ(SetAndReadButtonsEnabled().size(), 3);
    // The inner connect ran whole; the outer one then probed, reopened and sent again.
    EXPECT_EQ(port->written, ConnectTraffic(before) + ConnectTraffic(before + 11));
    // The log begins with the outer connect's probe, which ran before its first wait.
    EXPECT_EQ(port->log.mid(0, 2),
              QStringList({QStringLiteral("Open ttySIM0 1200"), QStringLiteral("Close")}));
}

TEST_F(ConnectionTest, ADisconnectClickedInsideADrainWaitEndsTheConnect) {
    port->drainPolls = 1;
    bool clicked = false;
    // The first drain poll queues one click. It lands while the connect waits for a sentence to
    // drain and disconnects, so the drain check then fails with error 9 and the window ends
    // disconnected.
    port->onDrainPoll = [&] {
        if (!clicked)
            LinkWindow::ClickSoon(form.Button1);
        clicked = true;
    };
    Click();
    EXPECT_EQ(window.errors,
              QStringList{QStringLiteral("ClearCommError function failed (Error: 9)")});
    EXPECT_FALSE(port->Connected());
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Connect"));
    EXPECT_TRUE(SetAndReadButtonsEnabled().isEmpty());
    window.errors.clear();
    Click();
    EXPECT_TRUE(port->Connected());
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Disconnect"));
    EXPECT_TRUE(window.errors.isEmpty());
}

TEST_F(ConnectionTest, ClosingTheWindowInsideAWaitLetsTheConnectRunToItsEnd) {
    form.show();
    // The close is queued at the first wait. The form hides, yet the connect still writes all its
    // traffic and ends connected.
    clock.onSleep = [&](int) {
        if (clock.sleeps == 1)
            QMetaObject::invokeMethod(
                &form, [&] { form.close(); }, Qt::QueuedConnection);
    };
    const int32_t before = form.Line.SqId;
    Click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(port->written, ConnectTraffic(before));
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Disconnect"));
}

// A reply that arrives while a sentence drains, as on a UART at 38400 baud, is
// decoded before the next sentence goes out.
TEST_F(ConnectionTest, AReplyArrivingInADrainIsDecodedBeforeTheNextSentence) {
    port->drainPolls = 1;
    QStringList callSignAtEachDrain; // the sentence draining, and the call sign box then
    bool replied = false;
    port->onDrainPoll = [&] {
        // chopped(2) drops the last CRLF, and the text after the last remaining line feed is the
        // sentence draining. With no line feed left, lastIndexOf gives -1 and the whole text is
        // taken.
        const QByteArray sent = port->written.chopped(2);
        const QByteArray draining = sent.mid(sent.lastIndexOf('\n') + 1);
        callSignAtEachDrain << QString::fromLatin1(draining) + " | " + form.Edit121->text();
        // The reply is posted once, at the first drain of the SSD query.
        if (draining == "$U0AIQ,SSD*54" && !replied) {
            replied = true;
            // Posted, as the port's notifier posts an arrival.
            QMetaObject::invokeMethod(
                &form,
                [&] { port->Receive("$AISSD,ABC1234,TEST SHIP@@@@@@@@@@@,010,5,2,3,0,AI*41\r\n"); },
                Qt::QueuedConnection);
        }
    };
    Click();
    // The last six drains are two rounds of SMM, SSD and VSD. The call sign is already filled when
    // the first round's VSD query drains, so the reply posted during the SSD drain was decoded in
    // between.
    EXPECT_EQ(callSignAtEachDrain.mid(callSignAtEachDrain.size() - 6),
              QStringList({"$U0AIQ,SMM*43 | ", "$U0AIQ,SSD*54 | ", "$U0AIQ,VSD*51 | ABC1234",
                           "$U0AIQ,SMM*43 | ABC1234", "$U0AIQ,SSD*54 | ABC1234",
                           "$U0AIQ,VSD*51 | ABC1234"}));
    // "010" in the A field shows as "10".
    EXPECT_EQ(form.Edit131->text(), QStringLiteral("10"));
}

// The receive handler on deliveries the test cuts exactly.
class ReceiveTest : public ConnectionTest {
protected:
    // Opened directly, so no connect traffic comes before the deliveries.
    ReceiveTest() { port->Open(); }
};

const QByteArray StaticData = "$AISSD,ABC1234,TEST SHIP@@@@@@@@@@@,010,5,2,3,0,AI*41\r\n";
const QByteArray VoyageData = "$AIVSD,30,0.0,0,@@@@@@@@@@@@@@@@@@@@,000000,00,00,00,00*4E\r\n";

TEST_F(ReceiveTest, AReplySplitOverTwoDeliveriesIsDecodedOnceItsLineEnds) {
    // The first 20 bytes, "$AISSD,ABC1234,TEST ", end mid-line: they are kept in ReceiveData and
    // nothing is decoded yet.
    const QByteArray first = StaticData.left(20);
    port->Receive(first);
    EXPECT_EQ(form.Line.ReceiveData, QString::fromLatin1(first));
    EXPECT_TRUE(form.Edit121->text().isEmpty());
    port->Receive(StaticData.mid(20));
    EXPECT_EQ(form.Edit121->text(), QStringLiteral("ABC1234"));
    EXPECT_EQ(form.Edit134->text(), QStringLiteral("3"));
    EXPECT_TRUE(form.Line.ReceiveData.isEmpty());
}

TEST_F(ReceiveTest, TwoRepliesInOneDeliveryAreBothDecoded) {
    port->Receive(StaticData + VoyageData);
    EXPECT_EQ(form.Edit122->text(), QStringLiteral("TEST SHIP"));
    // Ship type 30 selects row 0.
    EXPECT_EQ(form.ComboBox123->currentIndex(), 0);
}

TEST_F(ReceiveTest, AReplyThatCannotBeDecodedEndsOnlyItself) {
    form.Edit131->setText(QStringLiteral("old"));
    // The A field "X" does not convert. The call sign set before it stays, the A box keeps "old"
    // and the voyage line after it still decodes. The last line, which has no line end, is kept.
    port->Receive("$AISSD,CALL,NAME,X,5,2,3,0,AI*00\r\n" + VoyageData + "$AISMM,,,200000000*00");
    EXPECT_EQ(form.Edit121->text(), QStringLiteral("CALL"));
    EXPECT_EQ(form.Edit131->text(), QStringLiteral("old"));
    EXPECT_EQ(form.ComboBox123->currentIndex(), 0);
    EXPECT_EQ(form.Line.ReceiveData, QStringLiteral("$AISMM,,,200000000*00"));
}

TEST_F(ReceiveTest, EachLineFeedPausesOneMillisecond) {
    const uint32_t start = clock.now;
    // Three line feeds give one sleep of 1 ms each; the CR adds none, and the empty lines leave
    // nothing behind.
    port->Receive("\n\n\r\n");
    EXPECT_EQ(clock.sleeps, 3);
    EXPECT_EQ(clock.now, start + 3);
    EXPECT_TRUE(form.Line.ReceiveData.isEmpty());
}

// A delivery whose read fails adds nothing to the line being gathered and shows
// nothing; the line then goes on with the next delivery.
TEST_F(ReceiveTest, AFailedReadEndsTheDeliverySilently) {
    port->Receive(StaticData.left(10));
    ASSERT_EQ(form.Line.ReceiveData, QString::fromLatin1(StaticData.left(10)));
    port->Close();
    const int sleeps = clock.sleeps;
    // With the port closed the read fails: the gathered text stays and no pause is taken.
    form.ComPort1RxChar(nullptr, 5);
    EXPECT_EQ(form.Line.ReceiveData, QString::fromLatin1(StaticData.left(10)));
    EXPECT_EQ(clock.sleeps, sleeps);
    port->Open();
    // The rest completes the line gathered before the failure.
    port->Receive(StaticData.mid(10));
    EXPECT_EQ(form.Edit121->text(), QStringLiteral("ABC1234"));
    EXPECT_EQ(form.Edit122->text(), QStringLiteral("TEST SHIP"));
    EXPECT_TRUE(window.errors.isEmpty());
}

} // namespace
