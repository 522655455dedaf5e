/*
 * Checks the time of day, the random numbers and the retrace signal against the headless machine's
 * clock. Each test builds its own machine, moves time on with sleepuntil or waitretrace and reads
 * it back. Deadlines and timermicros count microseconds, while clockseconds counts seconds since
 * midnight and moves only in timer ticks.
 */
#include "platform/services/machine.h"
#include "platform/services/runtime.h"
#include "tests/support/headless_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pixola {
namespace {

TEST(Clock, SecondsSinceMidnightAdvanceInWholeTicks)
{
    test::headless machine("", {.clock = 3600});
    const float start = clockseconds();
    EXPECT_NEAR(start, 3600.0f, 0.06f);
    // 1193182 / 65536 is about 18.2 ticks a second, so one tick lasts about 0.055 s; that is why
    // 0.06 s is allowed above and below.
    const double ticks = start * 1193182.0 / 65536.0;
    EXPECT_NEAR(ticks, std::round(ticks), 0.01);
    sleepuntil(1000000);
    EXPECT_NEAR(clockseconds() - start, 1.0f, 0.06f);
}

TEST(Clock, TheTickCountWrapsAtMidnight)
{
    test::headless machine("", {.clock = 86399.99});
    EXPECT_EQ(machine::timerticks(), 1573039u); // the count's last value holds until midnight
    sleepuntil(100000);
    // 0.1 s later the clock is 0.09 s past midnight, less than two ticks into the new day.
    EXPECT_LT(machine::timerticks(), 5u);
}

TEST(Random, ReseedingRepeatsTheSequenceInRange)
{
    test::headless machine;
    seedrandom(1234.5);
    std::vector<float> first;
    for (int i = 0; i < 1000; ++i) {
        first.push_back(randomunit());
        EXPECT_GE(first.back(), 0.0f);
        EXPECT_LT(first.back(), 1.0f);
    }
    seedrandom(1234.5);
    for (float r : first) {
        EXPECT_EQ(randomunit(), r);
    }
    seedrandom(1234.6);
    EXPECT_NE(randomunit(), first[0]);
}

TEST(Retrace, WaitEndsAtTheStartOfTheNextRetrace)
{
    test::headless machine;
    machine::waitretrace();
    const auto first = timermicros();
    EXPECT_TRUE(machine::inretrace());
    machine::waitretrace(); // already in retrace: waits for the next one
    const auto second = timermicros();
    // At 70 retraces a second one period is about 14286 microseconds.
    EXPECT_NEAR(static_cast<double>(second - first), 1e6 / 70, 100);
    sleepuntil(second + 5000);
    EXPECT_FALSE(machine::inretrace());
}

TEST(Retrace, ABusyLoopOnTheSignalCatchesTheNextRetrace)
{
    test::headless machine;
    setgraphics();
    for (std::int64_t from : {0, 3000, 200000}) {
        sleepuntil(from);
        const auto begin = timermicros();
        while (machine::inretrace()) {
        }
        while (!machine::inretrace()) {
        }
        // The bound is two periods, 28571 microseconds: the first loop leaves a running retrace,
        // the second waits less than one period for the next.
        EXPECT_LT(timermicros() - begin, 2 * 1000000 / 70) << from;
    }
}

TEST(Clock, SleepUntilReachesItsDeadline)
{
    test::headless machine;
    sleepuntil(123456);
    EXPECT_GE(timermicros(), 123456);
    EXPECT_LT(timermicros(), 123456 + 100);
}

} // namespace
} // namespace pixola
