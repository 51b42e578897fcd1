// Every 1 ms sleep of a wait is followed by the handling of the messages that
// arrived during it, before the next sleep: each sleep posts a message tagged
// with its number, and the log shows what ran in which order.
#include "tests/link/LinkWindow.h"
#include "tests/support/FakeComPort.h"
#include "tests/support/QStringPrinter.h"

#include <QMetaObject>

namespace {

class WaitInterleavingTest : public ::testing::Test {
protected:
    WaitInterleavingTest() : port(new FakeComPort), window(std::unique_ptr<TComPort>(port)) {
        clock.onSleep = [this](int) {
            const int sleep = clock.sleeps;
            log << QStringLiteral("sleep %1").arg(sleep);
            QMetaObject::invokeMethod(
                &window.form, [this, sleep] { log << QStringLiteral("message %1").arg(sleep); },
                Qt::QueuedConnection);
        };
    }

    VirtualClock clock;
    FakeComPort* port;
    LinkWindow window;
    QStringList log;
};

TEST_F(WaitInterleavingTest, WaitSlpHandlesTheMessagesOfEachSleepBeforeTheNext) {
    window.form.WaitSlp(3);
    EXPECT_EQ(log, QStringList({"sleep 1", "message 1", "sleep 2", "message 2", "sleep 3",
                                "message 3", "sleep 4", "message 4"}));
}

TEST_F(WaitInterleavingTest, TheDrainWaitHandlesTheMessagesOfEachSleepBeforeTheNext) {
    port->Open();
    port->drainPolls = 3;
    window.form.SendString(QStringLiteral("$U0AIQ,SMM*43\r\n"));
    EXPECT_EQ(
        log, QStringList({"sleep 1", "message 1", "sleep 2", "message 2", "sleep 3", "message 3"}));
}

} // namespace
