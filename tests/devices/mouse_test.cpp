/*
 * Drives the mouse wrappers against a simulated driver on the headless machine, whose optional
 * script feeds timed mouse, button and key events while a lambda runs inside it. Two horizontal
 * scales meet here: driver x runs from 0 to 639 across 320 pixels, while y is the same in both.
 * mouseset, mousepos and mousewaitdown work in pixels; the raw calls, the limits and the press and
 * release reports use driver units. Timing is judged on the machine's own clock, read after run
 * returns.
 */
#include "pixola/devices/mouse.h"
#include "platform/services/internal.h"
#include "platform/services/runtime.h"
#include "tests/support/headless_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace pixola {
namespace {

using test::headless;
using test::headless_options;

TEST(MouseWithoutDriver, EveryWrapperLeavesItsArgumentsAlone)
{
    headless_options o;
    o.mouse = false;
    headless machine("", o);
    machine.run([] {
        i16 present = 7, buttons = 99;
        mouseinit(present, buttons);
        // The exception: present goes from 7 to 0, while buttons keeps its 99.
        EXPECT_EQ(present, 0);
        EXPECT_EQ(buttons, 99);

        mouseset(10, 10);
        mouselimits(0, 0, 100, 100);
        mouseshow();
        i16 b = 5, x = 6, y = 7;
        mousepos(b, x, y);
        EXPECT_EQ((std::array<i16, 3>{b, x, y}), (std::array<i16, 3>{5, 6, 7}));
        mouseposraw(b, x, y);
        EXPECT_EQ((std::array<i16, 3>{b, x, y}), (std::array<i16, 3>{5, 6, 7}));
        i16 button = 0, count = 8;
        mousepresses(button, count, x, y);
        mousereleases(button, count, x, y);
        EXPECT_EQ((std::array<i16, 4>{button, count, x, y}), (std::array<i16, 4>{0, 8, 6, 7}));
        mousewaitup();
        // With no driver and no stop function this must return at once, or the test would hang
        // here.
        mousewaitdown(b, x, y);
        EXPECT_EQ((std::array<i16, 3>{b, x, y}), (std::array<i16, 3>{5, 6, 7}));
        b = 0;
        int looks = 0;
        // Given a stop function, the wait does loop without a driver: false, false, then true at
        // the third look.
        mousewaitdown(b, x, y, [&] { return ++looks == 3; });
        EXPECT_EQ(looks, 3); // only stop ends the wait
        EXPECT_EQ((std::array<i16, 3>{b, x, y}), (std::array<i16, 3>{0, 6, 7}));
    });
}

TEST(Mouse, InitReportsTheDriver)
{
    headless machine;
    machine.run([] {
        i16 present = 0, buttons = 0;
        mouseinit(present, buttons);
        // Present is reported as -1, so callers must test for non-zero and not compare with 1.
        EXPECT_EQ(present, -1);
        EXPECT_GE(buttons, 2);
    });
}

TEST(Mouse, PixelCallsHalveAndDoubleDriverX)
{
    struct row {
        bool raw;
        i16 set_x, set_y;
        i16 raw_x, pixx, y;
    };
    // Halving drops the low bit, so driver x 639 reads as pixel 319 and 1 as 0. Doubling gives
    // even values only: pixel 319 becomes 638, and 639 can be reached only by the raw call.
    const row rows[] = {
        {true, 639, 50, 639, 319, 50},
        {true, 1, 199, 1, 0, 199},
        {false, 160, 100, 320, 160, 100},
        {false, 319, 0, 638, 319, 0},
    };
    headless machine;
    machine.run([&] {
        for (const row& r : rows) {
            if (r.raw) {
                mousesetraw(r.set_x, r.set_y);
            } else {
                mouseset(r.set_x, r.set_y);
            }
            // Starting from -1 shows up a call that leaves an argument unwritten.
            i16 b = -1, x = -1, y = -1;
            mouseposraw(b, x, y);
            EXPECT_EQ(x, r.raw_x) << r.set_x;
            EXPECT_EQ(y, r.y) << r.set_x;
            mousepos(b, x, y);
            EXPECT_EQ(x, r.pixx) << r.set_x;
            EXPECT_EQ(b, 0);
        }
    });
}

TEST(Mouse, LimitsConfineTheCursor)
{
    headless machine;
    machine.run([] {
        mouselimits(0, 162, 639, 199);
        // Pixel 400 would be driver x 800, past the right limit, and 10 lies above the top one, so
        // the cursor lands on the corner 639, 162.
        mouseset(400, 10);
        i16 b = 0, x = 0, y = 0;
        mouseposraw(b, x, y);
        EXPECT_EQ(x, 639);
        EXPECT_EQ(y, 162);
    });
}

TEST(Mouse, PressesAndReleasesReportDriverUnits)
{
    headless machine("mouse 100 50\nbuttons 1\nwait 50\nbuttons 0\nwait 50\n");
    machine.run([] {
        mousewaitup(); // nothing held yet: returns at once
        i16 b = 0, x = 0, y = 0;
        do {
            mousepos(b, x, y);
        } while (b == 0);
        mousewaitup();
        i16 button = 0, count = 0;
        mousepresses(button, count, x, y);
        // The script's pixel x 100 comes back as 200, since these reports are not halved as
        // mousepos is.
        EXPECT_EQ((std::array<i16, 4>{button, count, x, y}), (std::array<i16, 4>{0, 1, 200, 50}));
        button = 0;
        mousereleases(button, count, x, y);
        EXPECT_EQ((std::array<i16, 4>{button, count, x, y}), (std::array<i16, 4>{0, 1, 200, 50}));
        button = 0;
        mousepresses(button, count, x, y);
        EXPECT_EQ(count, 0); // counted since the last call
    });
    // The release comes 50 ms into the script, so the second wait cannot have returned before
    // 50,000 us.
    EXPECT_GE(machine.nowus(), 50000);
}

// mousewaitdown: the state and the pixel position of the press that ends
// the wait, and when it ends.
TEST(Mouse, WaitDownReturnsThePress)
{
    struct row {
        const char* script;
        i16 buttons, x, y;
        std::int64_t from, to; // when it returns, in microseconds
    };
    // buttons is the whole state as a bit mask, so 5 means bits 0 and 2 held together. Script
    // waits are in milliseconds: wait 200 puts the press at 200,000 us, and the return has under
    // 1,000 us of slack. The last script never moves the mouse, so it reports the starting
    // position 160, 100.
    const row rows[] = {
        {"mouse 100 50\nbuttons 2\n", 2, 100, 50, 0, 1000},                // already held
        {"mouse 30 40\nwait 200\nbuttons 5\n", 5, 30, 40, 200000, 201000}, // pressed later
        {"wait 100\nbuttons 1\nbuttons 0\n", 1, 160, 100, 100000, 101000}, // a click between two looks
    };
    for (const row& r : rows) {
        // A new machine for each row starts the clock and the script afresh, which the time bounds
        // rely on.
        headless machine(r.script);
        machine.run([&] {
            i16 b = 0, x = 0, y = 0;
            mousewaitdown(b, x, y);
            EXPECT_EQ((std::array<i16, 3>{b, x, y}), (std::array<i16, 3>{r.buttons, r.x, r.y})) << r.script;
        });
        EXPECT_GE(machine.nowus(), r.from) << r.script;
        EXPECT_LT(machine.nowus(), r.to) << r.script;
    }
}

TEST(Mouse, WaitDownAlsoEndsOnStop)
{
    // A key ends it without a press; stop runs after the look that found
    // the press too, so a key given with it is read.
    struct row {
        const char* script;
        i16 buttons;
        std::string key;
    };
    const row rows[] = {{"wait 500\nkey a\n", 0, "a"}, {"buttons 1\nkey b\n", 1, "b"}};
    for (const row& r : rows) {
        headless machine(r.script);
        machine.run([&] {
            i16 b = 0, x = 0, y = 0;
            std::string key;
            int looks = 0;
            mousewaitdown(b, x, y, [&] {
                ++looks;
                // Reading takes the key out of the queue, so it is kept in the outer variable for
                // the check after the wait.
                return !(key = readkey()).empty();
            });
            EXPECT_EQ(b, r.buttons) << r.script;
            EXPECT_EQ(key, r.key) << r.script;
            // Half a second of looking sleeps between the looks: a spinning
            // wait would look 50,000 times (a poll costs 10 us).
            EXPECT_LT(looks, 5000) << r.script;
        });
    }
}

TEST(Mouse, CursorHotSpotStaysInsideTheShape)
{
    std::array<u16, 32> masks{};
    masks.fill(0xFFFF);
    // Word 16 differs from the rest, so masks stored out of order would show in the check below.
    masks[16] = 0x8000;
    // Each case is the hot spot given, then the one stored. Only the low four bits count, so
    // values wrap and are not clamped: 16 becomes 0, 17 becomes 1, and -1 and 31 both become 15.
    const std::array<std::array<i16, 4>, 4> cases{
        {{0, 15, 0, 15}, {7, 9, 7, 9}, {16, 17, 0, 1}, {-1, 31, 15, 15}}};
    headless machine;
    machine.run([&] {
        for (const auto& c : cases) {
            mousecursor(c[0], c[1], masks);
            const host::cursorview v = detail::mousecursor();
            EXPECT_EQ(v.hotx, c[2]) << c[0];
            EXPECT_EQ(v.hoty, c[3]) << c[1];
            EXPECT_EQ(v.masks[16], 0x8000);
        }
    });
}

} // namespace
} // namespace pixola
