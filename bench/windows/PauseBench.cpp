// What the 1 ms pause at each received LF costs on this system: the program's own
// Sleep(1) and GetTickCount (platform/Clock.h), timed on the performance counter.
// Windows' timer ticks every 15.625 ms by default (64 Hz) unless a program asks for a
// finer one, and Sleep(1) lasts until the next tick; Wine sleeps on the Linux clock.
#include "platform/Clock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

std::vector<double> SleepOneDurations(int count) {
    std::vector<double> durations;
    for (int i = 0; i < count; ++i) {
        const Clock::time_point start = Clock::now();
        Sleep(1);
        durations.push_back(Milliseconds(Clock::now() - start));
    }
    std::sort(durations.begin(), durations.end());
    return durations;
}

// The smallest step GetTickCount takes, over a few of its steps.
uint32_t SmallestTickStep(int steps) {
    uint32_t smallest = UINT32_MAX;
    uint32_t last = GetTickCount();
    for (int seen = 0; seen < steps;) {
        const uint32_t now = GetTickCount();
        if (now != last) {
            smallest = std::min(smallest, now - last);
            last = now;
            ++seen;
        }
    }
    return smallest;
}

} // namespace

int main() {
    constexpr int samples = 500;
    const std::vector<double> durations = SleepOneDurations(samples);
    double sum = 0;
    for (double d : durations)
        sum += d;
    const double mean = sum / samples;
    // A Read Data sends the three queries twice: six reply lines, six pauses.
    constexpr int linesPerRead = 6;
    constexpr double windowsTick = 15.625;
    std::printf("Sleep(1), %d samples: mean %.3f ms, median %.3f ms, max %.3f ms\n", samples, mean,
                durations[samples / 2], durations.back());
    std::printf("GetTickCount: smallest step %u ms\n", SmallestTickStep(20));
    std::printf("Pause at LF per Read Data (%d lines): %.1f ms here; %.1f ms at Windows' "
                "default timer resolution (%.3f ms a tick)\n",
                linesPerRead, linesPerRead * mean, linesPerRead * windowsTick, windowsTick);
    return 0;
}
