#include "tests/support/Pump.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

bool PumpUntil(const std::function<bool()>& done, int guardMs) {
    const QDeadlineTimer guard(guardMs);
    QTimer wake; // no wait for more events outlasts a tick of this timer
    wake.start(5);
    while (!done()) {
        if (guard.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}
