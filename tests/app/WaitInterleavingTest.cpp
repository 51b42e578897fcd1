// Every 1 ms sleep of a wait is followed by the handling of the messages that
// arrived during it, before the next sleep: each sleep posts a message tagged
// with its number, and the log shows what ran in which order.
#include "tests/app/LinkWindow.h"
#include "tests/support/FakeComPort.h"
#include "tests/support/QStringPrinter.h"

#include <QMetaObject>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>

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

// A key the operator types during a wait comes through the window system's queue
// of input, as on a desktop, and is handled inside the wait: the box shows it
// before the wait's next sleep.
TEST_F(WaitInterleavingTest, AKeyTypedDuringAWaitIsHandledBeforeTheNextSleep) {
    window.form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.form));
    window.form.Edit121->setFocus();
    QWindow* shown = window.form.windowHandle();
    clock.onSleep = [&](int sleep) {
        log << QStringLiteral("sleep %1: %2").arg(sleep).arg(window.form.Edit121->text());
        if (sleep == 1) {
            using Input = QWindowSystemInterface;
            Input::handleKeyEvent<Input::AsynchronousDelivery>(shown, QEvent::KeyPress, Qt::Key_J,
                                                               Qt::NoModifier, QStringLiteral("j"));
            Input::handleKeyEvent<Input::AsynchronousDelivery>(shown, QEvent::KeyRelease, Qt::Key_J,
                                                               Qt::NoModifier, QStringLiteral("j"));
        }
    };
    window.form.WaitSlp(2);
    EXPECT_EQ(log, QStringList({"sleep 1: ", "sleep 2: J", "sleep 3: J"}));
}
} // namespace
