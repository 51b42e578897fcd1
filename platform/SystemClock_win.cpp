#include "platform/SystemClock.h"

#include <windows.h>

// Windows' own: milliseconds since start-up, at the resolution of the system timer,
// and a sleep that lasts at least one tick of that timer (15.6 ms by default on
// Windows unless a program asks for a finer one; bench/windows measures it).
uint32_t SystemTickCount() {
    return GetTickCount();
}

void SystemSleep(uint32_t ms) {
    Sleep(ms);
}
