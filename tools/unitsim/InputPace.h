#pragma once

#include <chrono>
#include <cstddef>

// When the program's bytes reach the unit over a serial line of the given baud rate
// (10 bits a character): one after another, a character time apart. The first byte
// after a silence arrives when it is first seen.
class InputPace {
public:
    using Clock = std::chrono::steady_clock;

    // A baud rate of 0 takes every byte at once.
    explicit InputPace(unsigned baud);

    // How many of the waiting bytes have arrived by now; at least one after a silence.
    std::size_t arrived(Clock::time_point now) const;
    // Time until the next waiting byte has arrived.
    Clock::duration waitBefore(Clock::time_point now) const;
    // Count bytes were taken at now; more tells whether others still wait.
    void took(std::size_t count, Clock::time_point now, bool more);

private:
    Clock::duration byteTime_;
    Clock::time_point nextArrival_{};
    bool silent_ = true;
};
