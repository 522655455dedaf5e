/*
 * Calls the mouse driver through its register interface while a script moves the pointer and
 * buttons in virtual time. The function number goes in ax, and answers come back in the same
 * registers. A test must let virtual time pass a script line, by sleeping or polling, before it
 * can expect the effect. Driver x runs at two units a pixel and y at one, so script positions and
 * driver answers differ in x. The last test puts the joystick buttons through the same quick press
 * and release.
 */
#include "platform/services/internal.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"
#include "tests/support/headless_fixture.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace pixola {
namespace {

using machine::mouseregs;

// The driver changes the registers in place, so the copy returned holds its answers, and registers
// it leaves alone still hold the arguments.
mouseregs call(std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0, std::uint16_t dx = 0)
{
    mouseregs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    machine::mousedriver(r);
    return r;
}

TEST(MouseDriver, ResetReportsThreeButtons)
{
    test::headless machine;
    ASSERT_TRUE(machine::mousedriverpresent());
    const auto r = call(0);
    EXPECT_EQ(r.ax, 0xFFFF);
    EXPECT_EQ(r.bx, 3);
}

TEST(MouseDriver, WithoutADriverNothingAnswers)
{
    test::headless machine("mouse 10 10\n", {.mouse = false});
    EXPECT_FALSE(machine::mousedriverpresent());
    // The nines are markers: bx coming back as 9 shows that nothing wrote to the registers.
    const auto r = call(0, 9, 9, 9);
    EXPECT_EQ(r.ax, 0);
    EXPECT_EQ(r.bx, 9);
}

TEST(MouseDriver, PointerIsHeldInsideTheLimits)
{
    test::headless machine("wait 10\nmouse 300 150\nwait 10\nmouse 5 5\n");
    call(0);
    // Function 7 limits x and function 8 limits y. The driver has to sort the pair, giving 100 to
    // 600 here.
    call(7, 0, 600, 100); // given in the wrong order
    call(8, 0, 50, 120);
    const struct {
        std::int64_t at;
        int x, y;
    } cases[] = {{15000, 600, 120}, {30000, 100, 50}};
    // Pixel (300, 150) is driver (600, 150), held to (600, 120); pixel (5, 5) is (10, 5), held to
    // (100, 50). The read times fall 5 and 10 ms after the moves.
    for (const auto& c : cases) {
        pixola::sleepuntil(c.at);
        const auto r = call(3);
        EXPECT_EQ(r.cx, c.x) << c.at;
        EXPECT_EQ(r.dx, c.y) << c.at;
    }
    call(4, 0, 0xFFFF, 199); // function 4 too: (-1, 199) is moved to (100, 120)
    auto r = call(3);
    EXPECT_EQ(r.cx, 100);
    EXPECT_EQ(r.dx, 120);
    call(7, 0, 0, 639);
    call(8, 0, 0, 199);
    call(4, 0, 320, 100);
    r = call(3);
    EXPECT_EQ(r.cx, 320);
    EXPECT_EQ(r.dx, 100);
}

TEST(MouseDriver, PressAndReleaseCountersClearWhenRead)
{
    // Left goes down at 0, 20 and 50 ms and up at 10 and 30 ms; right goes down at 20 and up at 40
    // ms. That makes three presses and two releases for left, and one of each for right.
    test::headless machine("mouse 100 50\nbuttons 1\nwait 10\nbuttons 0\nwait 10\nmouse 7 8\nbuttons 3\n"
                           "wait 10\nbuttons 2\nwait 10\nbuttons 0\nwait 10\nbuttons 1\n");
    // Polls until well after the last script line, so every change has been taken in before the
    // counters are read.
    while (pixola::timermicros() < 100000) {
        call(3);
    }
    auto r = call(5, 0);
    EXPECT_EQ(r.ax, 1);  // left held now
    EXPECT_EQ(r.bx, 3);  // pressed three times
    EXPECT_EQ(r.cx, 14); // last pressed at pixel 7: driver x 14
    EXPECT_EQ(r.dx, 8);
    EXPECT_EQ(call(5, 0).bx, 0);
    r = call(6, 0);
    EXPECT_EQ(r.bx, 2);
    EXPECT_EQ(r.cx, 14);
    EXPECT_EQ(call(5, 1).bx, 1);
    EXPECT_EQ(call(6, 1).bx, 1);
    EXPECT_EQ(call(5, 7).bx, 0); // no such button
    r = call(3);
    EXPECT_EQ(r.bx, 1);
}

TEST(MouseDriver, CursorShowsAfterAsManyShowsAsHides)
{
    test::headless machine;
    call(0);
    EXPECT_FALSE(detail::mousecursor().shown);
    call(1);
    EXPECT_TRUE(detail::mousecursor().shown);
    call(1); // a second show does not bank
    call(2);
    EXPECT_FALSE(detail::mousecursor().shown);
    // This is the second hide in a row, so one show is not enough and the cursor stays hidden
    // until the next. Hides add up, while extra shows do not.
    call(2);
    call(1);
    EXPECT_FALSE(detail::mousecursor().shown);
    call(1);
    std::uint16_t masks[32] = {};
    masks[31] = 0xBEEF;
    mouseregs r;
    r.ax = 9;
    r.bx = 3;
    // Read as a signed number this is -2, a hot spot outside the cursor's shape.
    r.cx = 0xFFFE;
    r.masks = masks;
    machine::mousedriver(r);
    call(4, 0, 101, 60);
    const auto c = detail::mousecursor();
    EXPECT_TRUE(c.shown);
    EXPECT_EQ(c.x, 50);
    // Driver x 101 is halved to pixel 50, dropping the remainder, while y is taken as it is.
    EXPECT_EQ(c.y, 60);
    EXPECT_EQ(c.hotx, 3);
    EXPECT_EQ(c.hoty, -2);
    EXPECT_EQ(c.masks[31], 0xBEEF);
}

// A press and its release in one batch of host events: every read in the
// next 10 ms of the program's time sees the button down, the first read after
// that sees it up, and the counters have both.
TEST(MouseDriver, AQuickClickIsSeenByTheNextReads)
{
    struct row {
        const char* script;
        unsigned button; // the bit clicked
        int late_read;   // a read this many ms after the click: 0 none
        bool down_then;
    };
    // The 10 ms count from the first read at 20 ms, not from the click at 5 ms. A read 9 ms later
    // still sees the button down, and one 11 ms later sees it up. In the last row two clicks share
    // one batch.
    for (const row r : {row{"wait 5\nbuttons 1\nbuttons 0\n", 1, 0, false},
                        row{"wait 5\nbuttons 2\nbuttons 0\n", 2, 9, true},
                        row{"wait 5\nbuttons 4\nbuttons 0\n", 4, 11, false},
                        row{"wait 5\nbuttons 1\nbuttons 0\nbuttons 1\nbuttons 0\n", 1, 0, false}}) {
        test::headless machine(r.script);
        call(0);
        pixola::sleepuntil(20000); // the click came 15 ms before this first read
        std::vector<std::uint16_t> seen;
        for (int i = 0; i < 5; ++i) {
            seen.push_back(call(3).bx);
        }
        EXPECT_EQ(seen, std::vector<std::uint16_t>(5, static_cast<std::uint16_t>(r.button))) << r.script;
        if (r.late_read != 0) {
            pixola::sleepuntil(20000 + 1000 * r.late_read);
            EXPECT_EQ(call(3).bx, r.down_then ? r.button : 0u) << r.script;
        }
        pixola::sleepuntil(40000);
        EXPECT_EQ(call(3).bx, 0) << r.script;
        // Buttons are bits in the state (1, 2, 4) but numbers in functions 5 and 6 (0, 1, 2).
        const unsigned index = r.button == 4 ? 2 : r.button - 1;
        const int clicks =
            std::string_view(r.script).find("buttons 1\nbuttons 0\nbuttons 1") != std::string_view::npos ? 2
                                                                                                         : 1;
        // A double click looks like one press to the state reads, but the counters must still show
        // both presses and both releases.
        EXPECT_EQ(call(5, static_cast<std::uint16_t>(index)).bx, clicks) << r.script;
        EXPECT_EQ(call(6, static_cast<std::uint16_t>(index)).bx, clicks) << r.script;
    }
}

TEST(Joystick, AQuickTapOfAButtonIsSeenByTheNextReads)
{
    // Both buttons are pressed and released in turn at 5 ms, before anything reads them. Each must
    // be held for the reads by itself, as the second tap comes after the first button is already
    // up.
    test::headless machine("wait 5\njoybuttons 1 0\njoybuttons 0 0\njoybuttons 0 1\njoybuttons 0 0\n");
    pixola::sleepuntil(20000);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pixola::joybutton(1), -1) << i;
        EXPECT_EQ(pixola::joybutton(5), -1) << i;
    }
    // 11 ms after the first reads, just past the time for which a tap is held.
    pixola::sleepuntil(31000);
    EXPECT_EQ(pixola::joybutton(1), 0);
    EXPECT_EQ(pixola::joybutton(5), 0);
}

} // namespace
} // namespace pixola
