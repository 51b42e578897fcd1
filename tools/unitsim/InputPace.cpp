/*
 * Paces the program's incoming bytes with the same character time that OutputQueue uses: took
 * advances the schedule, and arrived and waitBefore read it.
 */
#include "tools/unitsim/InputPace.h"

#include "tools/unitsim/OutputQueue.h"

#include <algorithm>
#include <limits>

InputPace::InputPace(unsigned baud) : byteTime_(characterTime(baud)) {}

std::size_t InputPace::arrived(Clock::time_point now) const {
    if (byteTime_ == Clock::duration::zero())
        return std::numeric_limits<std::size_t>::max();
    if (silent_)
        return 1;
    // At nextArrival_ one byte has arrived, and each further byteTime_ brings one more.
    return now < nextArrival_ ? 0 : std::size_t((now - nextArrival_) / byteTime_) + 1;
}

InputPace::Clock::duration InputPace::waitBefore(Clock::time_point now) const {
    if (silent_ || byteTime_ == Clock::duration::zero())
        return Clock::duration::zero();
    return std::max(nextArrival_ - now, Clock::duration::zero());
}

void InputPace::took(std::size_t count, Clock::time_point now, bool more) {
    // After a silence the schedule restarts from now; otherwise it continues from the previous
    // arrival.
    nextArrival_ = (silent_ ? now : nextArrival_) + byteTime_ * count;
    silent_ = !more;
}
