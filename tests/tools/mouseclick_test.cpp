#include "pixola/tools/mouseclick.h"

#include "pixola/devices/mouse.h"
#include "platform/services/internal.h"
#include "platform/services/runtime.h"
#include "tests/tools/editscript.h"

#include <gtest/gtest.h>

#include <string>

namespace pixola {
namespace {

using test::headless;
using test::headless_options;

struct clicked {
    i16 code = -1, x = -1, y = -1;
    std::optional<int> status;
    std::int64_t endus = 0;
};

// The script starts once mouseclick waits: a press before the call is not counted.
clicked click(const std::string& script, headless_options options = {})
{
    headless machine("wait 10\n" + script, options);
    clicked c;
    c.status = machine.run([&] {
        setgraphics();
        mouseclick(c.code, c.x, c.y);
        c.endus = timermicros();
        EXPECT_FALSE(detail::mousecursor().shown);
    });
    return c;
}

TEST(MouseClick, CodesOfTheClicks)
{
    const struct {
        const char* script;
        i16 code;
    } cases[] = {
        {"buttons 1\nwait 50\nbuttons 0\n", 1},
        {"buttons 2\nwait 50\nbuttons 0\n", 2},
        {"buttons 3\nwait 50\nbuttons 0\n", 3},
        {"buttons 1\nwait 20\nbuttons 3\nwait 30\nbuttons 0\n", 3},
        {"buttons 1\nwait 50\nbuttons 0\nwait 50\nbuttons 1\nwait 50\nbuttons 0\n", 5},
        {"buttons 2\nwait 50\nbuttons 0\nwait 50\nbuttons 2\nwait 50\nbuttons 0\n", 6},
        {"buttons 3\nwait 50\nbuttons 0\nwait 50\nbuttons 3\nwait 50\nbuttons 0\n", 7},
        // A second click whose press and release reach the driver together still counts.
        {"buttons 1\nwait 50\nbuttons 0\nwait 50\nbuttons 1\nbuttons 0\n", 5},
        // Held through the whole watch.
        {"buttons 1\nwait 500\nbuttons 0\n", 9},
        {"buttons 2\nwait 500\nbuttons 0\n", 10},
        {"buttons 3\nwait 500\nbuttons 0\n", 11},
        {"buttons 4\nwait 500\nbuttons 0\n", 8},
        {"buttons 5\nwait 500\nbuttons 0\n", 8},
        // Changed during the watch, a button down at its end.
        {"buttons 1\nwait 50\nbuttons 3\nwait 500\nbuttons 0\n", 11},
        {"buttons 1\nwait 50\nbuttons 0\nwait 50\nbuttons 1\nwait 500\nbuttons 0\n", 13},
        {"buttons 2\nwait 50\nbuttons 0\nwait 50\nbuttons 2\nwait 500\nbuttons 0\n", 14},
        {"buttons 3\nwait 50\nbuttons 0\nwait 50\nbuttons 3\nwait 500\nbuttons 0\n", 15},
    };
    for (const auto& c : cases) {
        const auto r = click(c.script);
        EXPECT_FALSE(r.status) << c.script;
        EXPECT_EQ(r.code, c.code) << c.script;
    }
}

TEST(MouseClick, PatternsWithoutACodeWaitForTheNextClick)
{
    const char* const ignored[] = {
        // two left presses and one right
        "buttons 1\nwait 30\nbuttons 0\nwait 30\nbuttons 1\nwait 30\nbuttons 3\nwait 30\nbuttons 0\n",
        // left held, right pressed and let go: the presses say 3, the end state 1
        "buttons 1\nwait 50\nbuttons 3\nwait 50\nbuttons 1\nwait 500\nbuttons 0\n",
        // the middle button pressed and let go
        "buttons 4\nwait 50\nbuttons 0\n",
        // the middle button down at the end of a changed watch (beeps)
        "buttons 1\nwait 50\nbuttons 5\nwait 500\nbuttons 0\n",
    };
    for (const char* script : ignored) {
        const auto r = click(std::string(script) + "wait 1000\nmouse 30 40\nbuttons 2\nwait 50\nbuttons 0\n");
        EXPECT_EQ(r.code, 2) << script;
        EXPECT_EQ(r.x, 30) << script;
        EXPECT_GT(r.endus, 1000000) << script;
    }
}

TEST(MouseClick, TheMiddleButtonAtTheEndOfAChangedWatchBeeps)
{
    headless machine("wait 10\nbuttons 1\nwait 50\nbuttons 5\nwait 500\nbuttons 0\nwait 100\nbuttons 1\nwait "
                     "50\nbuttons 0\n");
    machine.run([] {
        setgraphics();
        i16 code = 0, x = 0, y = 0;
        mouseclick(code, x, y);
        EXPECT_EQ(code, 1);
    });
    EXPECT_EQ(test::beeps(machine), 1);
}

TEST(MouseClick, ThePositionIsThatOfTheFirstPressInPixels)
{
    const auto r = click("mouse 301 77\nbuttons 1\nwait 50\nmouse 10 10\nbuttons 0\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.x, 301);
    EXPECT_EQ(r.y, 77);
}

TEST(MouseClick, TheWatchLastsSixTicks)
{
    // A second press 0.3 s after the first falls inside the watch, one 0.4 s after it does not.
    EXPECT_EQ(click("buttons 1\nwait 20\nbuttons 0\nwait 280\nbuttons 1\nwait 20\nbuttons 0\n").code, 5);
    const auto late = click("buttons 1\nwait 20\nbuttons 0\nwait 380\nbuttons 1\nwait 20\nbuttons 0\n");
    EXPECT_EQ(late.code, 1);
    EXPECT_GE(late.endus, 329000);
    EXPECT_LT(late.endus, 400000);
}

TEST(MouseClick, AClickJustBeforeMidnightEndsOnTime)
{
    headless_options o;
    o.clock = 86399.9;
    const auto r = click("buttons 1\nwait 50\nbuttons 0\n", o);
    EXPECT_FALSE(r.status);
    EXPECT_EQ(r.code, 1);
    EXPECT_LT(r.endus, 400000);
}

TEST(MouseClick, WithoutADriverReturnsAtOnce)
{
    headless_options o;
    o.mouse = false;
    const auto r = click("", o);
    EXPECT_FALSE(r.status);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.x, -1);
}

} // namespace
} // namespace pixola
