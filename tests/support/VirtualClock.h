#pragma once

#include <cstdint>
#include <functional>

// The clock seam for the life of the scope: the program's millisecond counter moves
// only when the program sleeps, so that waits take no real time and a test can act
// at a chosen sleep. Each WaitSlp(50) takes 51 sleeps: the first wait of a connect
// holds sleeps 1 to 51, the second 52 to 102, the third (port open) 103 to 153.
class VirtualClock {
public:
    VirtualClock();
    ~VirtualClock();
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    uint32_t now = 1000;
    int sleeps = 0;
    // Runs before each sleep advances the counter, with the number of that sleep.
    std::function<void(int sleep)> onSleep;
};
