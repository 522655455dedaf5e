#include "platform/services/machine.h"
#include "platform/services/runtime.h"
#include "tests/support/headless_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace pixola {
namespace {

TEST(Keys, ExtendedKeysReachGetkeyInTwoCalls)
{
    const struct {
        const char* name;
        int scan;
    } cases[] = {
        {"up", 72},  {"left", 75},     {"right", 77},   {"down", 80},      {"f1", 59},
        {"f10", 68}, {"shift+f8", 91}, {"ctrl+f1", 94}, {"ctrl+end", 117}, {"del", 83},
    };
    for (const auto& c : cases) {
        test::headless machine(std::string("key ") + c.name + "\n");
        std::string first, second;
        EXPECT_FALSE(machine.run([&] {
            first = getkey();
            second = getkey();
        }));
        EXPECT_EQ(first, std::string(1, '\0')) << c.name;
        EXPECT_EQ(second, std::string(1, static_cast<char>(c.scan))) << c.name;
    }
}

TEST(Keys, ReadkeyGivesWholeCodesOrNothing)
{
    test::headless machine("key pgdn\nkey A\nkey ctrl+d\nkey esc\n");
    // All four keys arrive at once, as the script has no waits, and they come out in the order
    // they were pressed.
    EXPECT_EQ(readkey(), std::string("\0\x51", 2));
    EXPECT_EQ(readkey(), "A");
    EXPECT_EQ(readkey(), "\x04");
    EXPECT_EQ(readkey(), "\x1b");
    EXPECT_EQ(readkey(), "");
}

TEST(Keys, TheBufferHoldsFifteenKeysAndDropsTheRest)
{
    test::headless machine("type abcdefghijklmnopqrst\n");
    std::string got;
    for (std::string k = readkey(); !k.empty(); k = readkey()) {
        got += k;
    }
    // Twenty letters are typed and the first 15 stay: a full buffer drops the newest key, not the
    // oldest.
    EXPECT_EQ(got, "abcdefghijklmno");
}

TEST(Keys, GetkeyWaitsOnTheVirtualClockForTheKey)
{
    test::headless machine("wait 2500\nkey space\n");
    std::string k;
    EXPECT_FALSE(machine.run([&] { k = getkey(); }));
    EXPECT_EQ(k, " ");
    EXPECT_GE(machine.nowus(), 2500000);
    // The key has to be noticed within 20 ms of its arrival at 2.5 s.
    EXPECT_LT(machine.nowus(), 2520000);
}

TEST(Keys, AWaitForAKeyThatNeverComesStalls)
{
    test::headless machine("key a\n");
    // The first call takes the only key. The second finds the script at its end and gives up after
    // 30 s of virtual time.
    EXPECT_EQ(machine.run([] {
        getkey();
        getkey();
    }),
              3);
    ASSERT_EQ(machine.events("stall").size(), 1u);
    EXPECT_GE(machine.nowus(), 30000000);
}

TEST(Joystick, AxisOneReadsTheSampleOfAxisZero)
{
    test::headless machine("joy 10 20\njoybuttons 1 0\nwait 100\njoy 30 40\njoybuttons 0 1\n");
    EXPECT_EQ(joyaxis(1), 0); // nothing sampled yet
    // Reading axis 0 samples both axes. Axis 1 only returns what was stored then, so axis 0 has to
    // be read first each time.
    EXPECT_EQ(joyaxis(0), 10);
    EXPECT_EQ(joyaxis(1), 20);
    // A held button reads as -1 and a released one as 0. Unlike the axes, buttons show their
    // present state without a sample.
    EXPECT_EQ(joybutton(1), -1);
    EXPECT_EQ(joybutton(5), 0);
    EXPECT_EQ(joybutton(2), 0);
    sleepuntil(200000);
    EXPECT_EQ(joyaxis(1), 20); // still the old sample
    EXPECT_EQ(joyaxis(0), 30);
    EXPECT_EQ(joyaxis(1), 40);
    EXPECT_EQ(joybutton(1), 0);
    EXPECT_EQ(joybutton(5), -1);
}

TEST(Polling, ABarePollLoopSleepsInsteadOfSpinning)
{
    test::headless machine("wait 1000\nkey x\n");
    setgraphics();
    long polls = 0;
    while (readkey().empty()) {
        ++polls;
    }
    // Without the idle sleep each poll would cost only 10 us of virtual time.
    EXPECT_LT(polls, 20000);
    EXPECT_GE(machine.nowus(), 1000000);
}

// A prompt waits long: after half a second of frame-long sleeps the loop
// sleeps until input, waking once a second; a loop on the clock's ticks
// wakes for each tick and ends on the one it waits for; a busy loop that
// looks for Esc never sleeps.
TEST(Polling, LongWaitsSleepUntilInputOrTheNextTick)
{
    test::headless machine("wait 10000\nkey x\n");
    setgraphics();
    long polls = 0;
    while (readkey().empty()) {
        ++polls;
    }
    EXPECT_LT(polls, 100 * (30 + 10 + 2));
    EXPECT_GE(machine.nowus(), 10000000);

    const std::uint32_t from = machine::timerticks();
    polls = 0;
    while (machine::timerticks() < from + 18) {
        ++polls;
    }
    EXPECT_EQ(machine::timerticks(), from + 18);
    EXPECT_LT(polls, 100 * (30 + 18 + 2)); // the frame-long sleeps first, then one a tick

    const auto before = machine.nowus();
    for (int k = 0; k < 5000; ++k) {
        readkeybusy();
    }
    EXPECT_LT(machine.nowus() - before, 5000 * 20);
}

} // namespace
} // namespace pixola
