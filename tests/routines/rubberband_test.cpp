/*
 * Drives dragbox, dragellipse and dragline with scripted mouse input on a headless machine and
 * checks what they hand back and leave behind. A test builds a machine from a script, paints a
 * pattern, copies the screen, sets a write mode and calls a selector, which updates its arguments
 * in place. The results are then compared with a table row, and in many tests the screen with the
 * copy, since an outline drawn by exclusive or must vanish when drawn again. Two tests instead
 * take a shot in mid-drag to see the outline itself.
 */
#include "pixola/routines/rubberband.h"

#include "pixola/core/gfxstate.h"
#include "platform/services/internal.h"
#include "tests/routines/mousescript.h"
#include "tests/support/headless_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace pixola::test {
namespace {

// The arguments of one call: b receives the button state that ended the drag. The ellipse test
// reuses the type with the centre in x, y and the radii in w, h.
struct box {
    i16 b, x, y, w, h;
};

// dragbox on the patterned screen called in write mode 5, driven by
// script; the screen must be as it was when it returns, in write mode 0.
box dragbox_with(const std::string& script, box in, i16 snap)
{
    headless machine(script);
    machine.run([&] {
        resetgfxstate();
        paint_pattern();
        const auto before = picture();
        // Selected after the pattern and the copy are done, so that dragbox starts from exactly
        // this state.
        caller_state(5).select();
        dragbox(in.b, in.x, in.y, in.w, in.h, snap);
        EXPECT_EQ(picture(), before);
        // Mode 5 went in, so this equality needs the mode set to 0 and the font and colours kept.
        EXPECT_EQ(draw_state::now(), caller_state(0));
    });
    // The lambda captured the by-value parameter by reference, so this copy holds what dragbox
    // wrote; the caller's own box is untouched.
    return in;
}

// Each selector called from every write mode with another font and other
// colours: the outline is gone, dragbox and dragellipse leave write mode 0
// (their callers draw the shape in it) and dragline the mode it found;
// nothing else changes.
TEST(RubberBands, LeaveTheirWriteModeWhateverTheCallersWas)
{
    struct row {
        const char* name;
        std::string script;
        std::function<void()> select;
        bool keeps_mode;
    };
    // The first two scripts move, size with the right button held, release and then end with the
    // left, so the outline is redrawn at several places and sizes before it must be gone.
    const row rows[] = {
        {"dragbox", paced({"mouse 100 50", "buttons 2", "mouse 130 80", "buttons 0", "buttons 1"}),
         [] {
             i16 b = 0, x = 10, y = 10, w = 20, h = 10;
             dragbox(b, x, y, w, h, 0);
         },
         false},
        {"dragellipse", paced({"mouse 100 50", "buttons 2", "mouse 130 80", "buttons 0", "buttons 1"}),
         [] {
             i16 b = 0, cx = 60, cy = 60, rx = 10, ry = 5;
             dragellipse(b, cx, cy, rx, ry);
         },
         false},
        {"dragline",
         paced({"mouse 10 10", "buttons 1", "buttons 0", "mouse 50 20", "buttons 1", "buttons 0"}),
         [] {
             // With b at 0 dragline waits for a click to set the start, hence two clicks in its
             // script.
             i16 b = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
             dragline(b, x0, y0, x1, y1);
         },
         true},
    };
    for (const row& r : rows) {
        for (i16 mode = 0; mode <= 7; ++mode) {
            SCOPED_TRACE(std::string(r.name) + " in write mode " + std::to_string(mode));
            // Built anew for each mode, so that the script plays from its beginning every time.
            headless machine(r.script);
            const auto status = machine.run([&] {
                paint_pattern();
                const auto before = picture();
                caller_state(mode).select();
                r.select();
                EXPECT_EQ(picture(), before);
                EXPECT_EQ(draw_state::now(), caller_state(r.keeps_mode ? mode : 0));
            });
            EXPECT_FALSE(status);
        }
    }
}

TEST(DragBox, StaysOnTheScreenAndFollowsThePointer)
{
    struct row {
        const char* name;
        box in;
        std::string moves;
        i16 x, y;
    };
    // The largest x is 320 - w and the largest y is 200 - h: a width of 8 at 315 would reach
    // column 322, so x becomes 312. For a width of 400 that limit is negative and the position
    // stops at 0. With no moves the box is still pushed back before the drag ends.
    const row rows[] = {
        {"pushed back from the right", {0, 315, 10, 8, 8}, "", 312, 10},
        {"pushed up from the bottom", {0, 10, 198, 20, 10}, "", 10, 190},
        {"follows the pointer", {0, 10, 10, 8, 8}, paced({"mouse 100 50"}), 100, 50},
        {"held at the bottom right", {0, 10, 10, 8, 8}, paced({"mouse 200 50", "mouse 319 199"}), 312, 192},
        {"a left edge is not pushed", {0, 0, 0, 30, 20}, paced({"mouse 5 5", "mouse 0 3"}), 0, 3},
        {"wider and taller than the screen", {0, 10, 10, 400, 300}, paced({"mouse 5 5"}), 0, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const box out = dragbox_with(r.moves + paced({"buttons 1"}), r.in, 0);
        EXPECT_EQ(out.b, 1);
        EXPECT_EQ(out.x, r.x);
        EXPECT_EQ(out.y, r.y);
        // The size comes back as given, even 400 x 300; only the position gives way.
        EXPECT_EQ(out.w, r.in.w);
        EXPECT_EQ(out.h, r.in.h);
    }
}

TEST(DragBox, RightButtonDragsTheCornerAndSnapSizesInEights)
{
    struct row {
        const char* name;
        i16 snap;
        std::string corner;
        i16 w, h;
    };
    // The corner pixel belongs to the box: from 10,10 to 30,69 is 30 - 10 + 1 = 21 by 69 - 10 + 1
    // = 60. Snapping rounds down to eights within 8 to 48, so 21 gives 16, 60 gives 48 and 5 gives
    // 8. Each axis is judged alone: a corner at 40,5 sets the width to 31 and keeps the height.
    const row rows[] = {
        {"grows", 0, "mouse 30 69", 21, 60},
        {"snapped down to 16 x 48", 1, "mouse 30 69", 16, 48},
        {"snapped up to 8 x 8", 1, "mouse 14 14", 8, 8},
        {"snapped to at most 48", 1, "mouse 319 199", 48, 48},
        {"up and left of the corner: unchanged", 0, "mouse 5 5", 12, 10},
        {"only the width", 0, "mouse 40 5", 31, 10},
        {"two steps", 0, "mouse 40 40\nwait 20\nmouse 20 30", 11, 21},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string script = paced({"buttons 2", r.corner, "buttons 0", "buttons 1"});
        const box out = dragbox_with(script, {0, 10, 10, 12, 10}, r.snap);
        EXPECT_EQ(out.b, 1);
        // The pointer was last scripted at the far corner, yet the box must not jump there once
        // the right button is released.
        EXPECT_EQ(out.x, 10);
        EXPECT_EQ(out.y, 10);
        EXPECT_EQ(out.w, r.w);
        EXPECT_EQ(out.h, r.h);
    }
}

TEST(DragBox, EndsOnTheFirstStateThatIsNeitherStillNorRight)
{
    struct row {
        const char* script;
        i16 b;
    };
    // States add up bits: 1 left, 2 right, 4 middle. State 0 moves and 2 sizes; anything else ends
    // the drag and is returned whole, so adding the left button to a held right one gives 3.
    const row rows[] = {
        {"buttons 1", 1}, {"buttons 3", 3}, {"buttons 4", 4}, {"buttons 2\nwait 20\nbuttons 3", 3},
        {"buttons 6", 6},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.script);
        EXPECT_EQ(dragbox_with(r.script, {0, 50, 50, 8, 8}, 0).b, r.b);
    }
}

TEST(DragBox, OutlineShowsInExclusiveOrWhileDragging)
{
    // The shot is taken after the move to 100,50 and before the button that ends the drag, while
    // the band is still up.
    const std::string shot = shot_file("band");
    headless machine(paced({"mouse 100 50", "shot " + shot, "buttons 1"}));
    std::vector<u8> before;
    machine.run([&] {
        paint_pattern();
        before = picture();
        setwmode(6); // the band is drawn by exclusive or whatever the caller's mode
        i16 b = 0, x = 10, y = 10, w = 20, h = 10;
        dragbox(b, x, y, w, h, 0);
    });
    const auto during = read_shot(shot);
    const auto changed = differences(before, during);
    // The four edges, each corner drawn twice and so put back.
    EXPECT_EQ(changed.size(), 2u * 20 + 2u * 8 - 4);
    // A 20 x 10 box at 100,50 spans columns 100 to 119 and rows 50 to 59. Its border has 56
    // pixels, and the four twice-drawn corners leave 52 changed, each with all eight bits flipped.
    for (auto [x, y] : changed) {
        EXPECT_TRUE(x == 100 || x == 119 || y == 50 || y == 59) << x << "," << y;
        EXPECT_EQ(during[320 * y + x], before[320 * y + x] ^ 255);
    }
}

TEST(DragBox, WithoutAMouseReturnsAtOnce)
{
    headless_options o;
    o.mouse = false;
    headless machine("", o);
    // Both values are telling: b must be cleared from 7, and x must stay at 315, where a drag
    // would push it to 312. The script is empty, so no button could end a drag.
    box in{7, 315, 10, 8, 8};
    const auto status = machine.run([&] {
        setwmode(5);
        dragbox(in.b, in.x, in.y, in.w, in.h, 0);
        EXPECT_EQ(getwmode(), 0); // as after a drag: the caller draws in it
    });
    EXPECT_FALSE(status);
    EXPECT_EQ(in.b, 0);
    EXPECT_EQ(in.x, 315);
}

TEST(DragEllipse, CentreIsFreeAndTheCornerSizesTheRadii)
{
    struct row {
        const char* name;
        box in; // b, cx, cy, rx, ry
        std::string moves;
        box out;
    };
    // Radii are plain distances from the centre, without the extra pixel of a box: 130 - 100 = 30
    // and 105 - 100 = 5. The centre may sit so near an edge that the ellipse leaves the screen,
    // but the corner may not: from column 315 the pointer reaches 319, a radius of 4.
    const row rows[] = {
        {"near the right edge", {0, 318, 2, 10, 10}, "", {1, 318, 2, 10, 10}},
        {"to the corner of the screen", {0, 100, 100, 30, 20}, paced({"mouse 0 0"}), {1, 0, 0, 30, 20}},
        {"radii from the corner",
         {0, 100, 100, 10, 10},
         paced({"buttons 2", "mouse 130 105", "buttons 0"}),
         {1, 100, 100, 30, 5}},
        {"corner up and left: unchanged",
         {0, 100, 100, 10, 10},
         paced({"buttons 2", "mouse 90 90", "buttons 0"}),
         {1, 100, 100, 10, 10}},
        {"corner held on the screen",
         {0, 315, 100, 10, 10},
         paced({"buttons 2", "mouse 319 120", "buttons 0"}),
         {1, 315, 100, 4, 20}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        headless machine(r.moves + paced({"buttons 1"}));
        box e = r.in;
        machine.run([&] {
            resetgfxstate();
            paint_pattern();
            const auto before = picture();
            setwmode(5);
            dragellipse(e.b, e.x, e.y, e.w, e.h);
            EXPECT_EQ(picture(), before);
            EXPECT_EQ(getwmode(), 0);
        });
        EXPECT_EQ((std::array<i16, 5>{e.b, e.x, e.y, e.w, e.h}),
                  (std::array<i16, 5>{r.out.b, r.out.x, r.out.y, r.out.w, r.out.h}));
    }
}

// On entry b tells dragline whether to wait for a start (0) or to go on from x1, y1 (1); on return
// it holds the ending buttons.
struct line {
    i16 b, x0, y0, x1, y1;
};

TEST(DragLine, FromClickToClick)
{
    struct row {
        const char* name;
        line in;
        std::string script;
        line out;
    };
    // A first click with the right button ends at once: the start is stored and the old end, 7,8,
    // stays. A middle click drops the start already chosen, so 40,40 leaves no trace and the next
    // left click, at 100,100, begins the line.
    const row rows[] = {
        {"waits for the start",
         {0, 1, 1, 2, 2},
         paced({"mouse 10 10", "buttons 1", "buttons 0", "mouse 50 20", "buttons 1", "buttons 0"}),
         {1, 10, 10, 50, 20}},
        {"continues from the last end",
         {1, 1, 1, 30, 40},
         paced({"mouse 60 70", "buttons 1", "buttons 0"}),
         {1, 30, 40, 60, 70}},
        {"ended by the right button",
         {0, 0, 0, 0, 0},
         paced({"mouse 10 10", "buttons 1", "buttons 0", "mouse 50 20", "buttons 2"}),
         {2, 10, 10, 50, 20}},
        {"ended by both", {1, 0, 0, 5, 5}, paced({"mouse 9 9", "buttons 3"}), {3, 5, 5, 9, 9}},
        {"a right first click", {0, 0, 0, 7, 8}, paced({"mouse 10 10", "buttons 2"}), {2, 10, 10, 7, 8}},
        {"a middle click starts again",
         {0, 0, 0, 0, 0},
         paced({"mouse 10 10", "buttons 1", "buttons 0", "mouse 40 40", "buttons 4", "buttons 0",
                "mouse 100 100", "buttons 1", "buttons 0", "mouse 120 110", "buttons 1", "buttons 0"}),
         {1, 100, 100, 120, 110}},
        {"a middle first click is passed over",
         {0, 0, 0, 0, 0},
         paced({"mouse 10 10", "buttons 4", "buttons 0", "mouse 20 20", "buttons 1", "buttons 0",
                "mouse 30 25", "buttons 1", "buttons 0"}),
         {1, 20, 20, 30, 25}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        headless machine(r.script);
        line l = r.in;
        machine.run([&] {
            resetgfxstate();
            paint_pattern();
            const auto before = picture();
            setwmode(9);
            dragline(l.b, l.x0, l.y0, l.x1, l.y1);
            EXPECT_EQ(picture(), before);
            EXPECT_EQ(getwmode(), 9);
            // The cursor must be hidden again on return, whichever button ended the line.
            EXPECT_FALSE(detail::mousecursor().shown);
        });
        EXPECT_EQ((std::array<i16, 5>{l.b, l.x0, l.y0, l.x1, l.y1}),
                  (std::array<i16, 5>{r.out.b, r.out.x0, r.out.y0, r.out.x1, r.out.y1}));
    }
}

TEST(DragLine, LineShowsInExclusiveOrWhileStretching)
{
    const std::string shot = shot_file("line");
    headless machine(
        paced({"mouse 10 10", "buttons 1", "buttons 0", "mouse 20 10", "shot " + shot, "buttons 2"}));
    std::vector<u8> before;
    machine.run([&] {
        paint_pattern();
        before = picture();
        setwmode(2);
        line l{0, 0, 0, 0, 0};
        dragline(l.b, l.x0, l.y0, l.x1, l.y1);
    });
    const auto during = read_shot(shot);
    const auto changed = differences(before, during);
    // Columns 10 to 20 with both ends included make 11 pixels. This is an ASSERT because front and
    // back below must not be called on an empty list.
    ASSERT_EQ(changed.size(), 11u);
    EXPECT_EQ(changed.front(), (std::pair{10, 10}));
    EXPECT_EQ(changed.back(), (std::pair{20, 10}));
}

} // namespace
} // namespace pixola::test
