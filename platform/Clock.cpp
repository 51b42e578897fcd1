/*
 * Ticks and sleeps go through hooks that SetWaitHooks can replace. A function whose hook is empty
 * falls back to the system call.
 */
#include "platform/Clock.h"

#include "platform/SystemClock.h"

#include <QCoreApplication>

namespace {
WaitHooks& hooks() {
    static WaitHooks instance;
    return instance;
}
} // namespace

uint32_t GetTickCount() {
    if (hooks().tickCount)
        return hooks().tickCount();
    return SystemTickCount();
}

void Sleep(uint32_t ms) {
    if (hooks().sleep)
        hooks().sleep(ms);
    else
        SystemSleep(ms);
}

void ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void SetWaitHooks(WaitHooks newHooks) {
    hooks() = std::move(newHooks);
}
