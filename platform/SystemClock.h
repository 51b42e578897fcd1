#pragma once

#include <cstdint>

// The system's own tick counter and sleep, under the waits of Clock.h: each system's
// file gives them (SystemClock_unix.cpp, SystemClock_win.cpp).
uint32_t SystemTickCount();
void SystemSleep(uint32_t ms);
