#include "platform/SystemClock.h"

#include <QThread>
#include <chrono>

// The monotonic clock in milliseconds, cut to 32 bits as the Windows counter is.
uint32_t SystemTickCount() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void SystemSleep(uint32_t ms) {
    QThread::msleep(ms);
}
