/*
 * Installs wait hooks in which reading the clock returns now, and each sleep counts itself, calls
 * onSleep, then adds its milliseconds; destruction installs empty hooks.
 */
#include "tests/support/VirtualClock.h"

#include "platform/Clock.h"

VirtualClock::VirtualClock() {
    SetWaitHooks({[this] { return now; },
                  [this](uint32_t ms) {
                      ++sleeps;
                      if (onSleep)
                          onSleep(sleeps);
                      now += ms;
                  }});
}

VirtualClock::~VirtualClock() {
    SetWaitHooks({});
}
