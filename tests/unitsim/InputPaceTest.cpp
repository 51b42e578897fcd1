#include "tools/unitsim/InputPace.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
const InputPace::Clock::time_point start{};

TEST(InputPace, UnpacedTakesEverythingAtOnce) {
    InputPace pace(0);
    EXPECT_GE(pace.arrived(start), 4096u);
    pace.took(4096, start, true);
    EXPECT_GE(pace.arrived(start), 4096u);
    EXPECT_EQ(pace.waitBefore(start), InputPace::Clock::duration::zero());
}

// 1000 baud at 10 bits a character: one byte every 10 ms, the first when it is seen.
TEST(InputPace, BytesArriveOneCharacterTimeApart) {
    InputPace pace(1000);
    EXPECT_EQ(pace.arrived(start + 50ms), 1u);
    pace.took(1, start + 50ms, true);
    EXPECT_EQ(pace.arrived(start + 55ms), 0u);
    EXPECT_EQ(pace.waitBefore(start + 55ms), InputPace::Clock::duration(5ms));
    EXPECT_EQ(pace.arrived(start + 60ms), 1u);
    EXPECT_EQ(pace.arrived(start + 89ms), 3u);
    pace.took(3, start + 89ms, true);
    EXPECT_EQ(pace.waitBefore(start + 89ms), InputPace::Clock::duration(1ms));
    EXPECT_EQ(pace.arrived(start + 90ms), 1u);
}

// A late reader takes only what has arrived: the line's pace does not catch up
// beyond the time that passed.
TEST(InputPace, ALateReadTakesWhatArrivedMeanwhile) {
    InputPace pace(1000);
    pace.took(1, start, true);
    EXPECT_EQ(pace.arrived(start + 100ms), 10u);
    pace.took(4, start + 100ms, true);
    EXPECT_EQ(pace.arrived(start + 100ms), 6u);
}

// After a silence the next byte comes when it is seen, not earlier.
TEST(InputPace, ASilenceStartsTheLineAfresh) {
    InputPace pace(1000);
    pace.took(1, start, false);
    EXPECT_EQ(pace.waitBefore(start + 1ms), InputPace::Clock::duration::zero());
    EXPECT_EQ(pace.arrived(start + 1s), 1u);
    pace.took(1, start + 1s, true);
    EXPECT_EQ(pace.arrived(start + 1s + 5ms), 0u);
    EXPECT_EQ(pace.arrived(start + 1s + 10ms), 1u);
}

} // namespace
