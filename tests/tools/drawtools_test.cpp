/*
 * Runs the mouse-driven drawing tools from scripts and compares the screen they leave with the
 * same shapes drawn by direct calls. run_tool and drawn each use a headless machine of their own,
 * but start from the same pattern and the same caller's state, so a differing pixel comes from the
 * tool. The pattern matters because a shape drawn in the wrong write mode would combine with it
 * differently. Most tests repeat this for write modes 0 to 7 and expect the tool to leave mode 0
 * with the caller's other settings intact.
 */
#include "pixola/tools/drawtools.h"

#include "pixola/core/gfxstate.h"
#include "pixola/core/pixels.h"
#include "pixola/routines/shapes.h"
#include "platform/services/internal.h"
#include "tests/routines/mousescript.h"
#include "tests/support/headless_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace pixola::test {
namespace {

// What a tool run by script from a caller's write mode (and other colours
// and another font) left on the patterned screen, the beeps it sounded and
// the state it left.
struct outcome {
    std::vector<u8> screen;
    std::size_t beeps = 0;
    draw_state after;
};

// The results are copied out while the machine is running, as the machine is gone once this
// returns.
outcome run_tool(const std::string& script, i16 caller_mode, const std::function<void()>& tool)
{
    headless machine(script);
    outcome o;
    const auto status = machine.run([&] {
        resetgfxstate();
        paint_pattern();
        // Selected after the pattern is painted, so the tool starts from exactly this state
        // whatever the painting left.
        caller_state(caller_mode).select();
        tool();
        // Read straight after the tool, before anything else can touch the state.
        o.after = draw_state::now();
        o.screen = picture();
    });
    // An empty status means the tool returned; a value means the run was cut short, and the screen
    // may then never have been copied.
    EXPECT_FALSE(status) << "the tool did not end by itself";
    o.beeps = machine.events("beep").size();
    return o;
}

// The same shapes drawn straight onto the patterned screen in write mode
// wmode, with the caller's colours and font.
std::vector<u8> drawn(i16 wmode, const std::function<void()>& shapes)
{
    // Needs no script, since the shapes are drawn without the mouse. The set-up steps must stay
    // the same as in run_tool, or the pictures would differ before any shape is drawn.
    headless machine;
    std::vector<u8> out;
    machine.run([&] {
        resetgfxstate();
        paint_pattern();
        caller_state(wmode).select();
        shapes();
        out = picture();
    });
    return out;
}

const fillinfo flat{};
// A fill record that hands the boxes' interiors to fillspans.
const fillinfo gradient{-1, -1, 0, 0};

// The shape tools draw in write mode 0, which the rubber band leaves,
// whatever mode they were called in, and leave it.
TEST(ShapeTools, DrawEachAcceptedShapeWhereTheSelectorLeftItInWriteModeZero)
{
    struct row {
        const char* name;
        std::string script;
        std::function<void()> tool;
        std::function<void()> expected;
        std::size_t beeps;
    };
    // The first left click takes the selector at its starting size of 8 x 8, from 50 to 57. At
    // (100, 60) the right button is held while the mouse moves to (139, 89), which makes the box
    // 139 - 100 + 1 = 40 wide and 89 - 60 + 1 = 30 high. Another left click accepts it, and both
    // buttons together end the tool.
    const std::string twoboxes =
        paced({"mouse 50 50", "buttons 1", "buttons 0", "mouse 100 60", "buttons 2", "mouse 139 89",
               "buttons 0", "buttons 1", "buttons 0", "buttons 3", "buttons 0"});
    const row rows[] = {
        {"boxes, the second resized to 40 x 30", twoboxes, [] { boxtool(4, 9, 3, flat); },
         [] {
             fillrectangle(50, 50, 57, 57, 4, 9, 3, flat);
             fillrectangle(100, 60, 139, 89, 4, 9, 3, flat);
         },
         0},
        {"boxes filled through fillspans", twoboxes, [] { boxtool(4, 9, 3, gradient); },
         [] {
             fillrectangle(50, 50, 57, 57, 4, 9, 3, gradient);
             fillrectangle(100, 60, 139, 89, 4, 9, 3, gradient);
         },
         0},
        {"rounded boxes", twoboxes, [] { roundboxtool(4, 9, 1); },
         [] {
             // The pair of 8s is the same for both boxes: resizing the selector does not change
             // it.
             roundrectangle(50, 50, 57, 57, 8, 8, 4, 9, 1);
             roundrectangle(100, 60, 139, 89, 8, 8, 4, 9, 1);
         },
         0},
        {"ellipses filled with fillellipse", twoboxes, [] { ellipsetool(4, 9, 3, gradient); },
         [] {
             // Ellipses are given by a point and two extents instead of two corners. The untouched
             // selector gives 8 and 8, the resized one the distances moved, 139 - 100 = 39 and 89
             // - 60 = 29.
             fillellipse(50, 50, 8, 8, 4, 9, 3, gradient);
             fillellipse(100, 60, 39, 29, 4, 9, 3, gradient);
         },
         0},
        {"a middle click beeps and ends",
         paced({"mouse 50 50", "buttons 1", "buttons 0", "buttons 4", "buttons 0"}),
         [] { boxtool(4, 9, 2, flat); }, [] { fillrectangle(50, 50, 57, 57, 4, 9, 2, flat); }, 1},
        {"both buttons at once end silently", paced({"buttons 3", "buttons 0"}),
         [] { boxtool(4, 9, 2, flat); }, [] {}, 0},
    };
    for (const row& r : rows) {
        // Drawn once for all eight modes, because the expected picture does not depend on the
        // caller's mode.
        const auto want = drawn(0, r.expected);
        for (i16 mode = 0; mode <= 7; ++mode) {
            SCOPED_TRACE(std::string(r.name) + ", called in write mode " + std::to_string(mode));
            const outcome o = run_tool(r.script, mode, r.tool);
            EXPECT_EQ(differences(o.screen, want).size(), 0u);
            EXPECT_EQ(o.beeps, r.beeps);
            // The caller's colours and font must survive; just the write mode changes to 0.
            EXPECT_EQ(o.after, caller_state(0));
        }
    }
}

// ellipse draws in the caller's write mode, combined with the pattern
// source the fill record names; the tool still leaves write mode 0.
TEST(ShapeTools, EllipsesDrawInTheCallersModeWithTheFillRecordsSource)
{
    // Modes 0 to 3 name a pattern source; 4 and -2 lie on either side of that range and must act
    // like source 0.
    for (const i16 fillmode : {0, 1, 2, 3, 4, -2}) {
        fillinfo ff;
        ff.mode = fillmode;
        // The source goes in the bits above the three that hold the write mode, so the two can be
        // joined with |. Fill mode 2 in write mode 5 gives 16 | 5 = 21.
        const i16 source = fillmode >= 0 && fillmode <= 3 ? static_cast<i16>(8 * fillmode) : 0;
        for (i16 mode = 0; mode <= 7; ++mode) {
            SCOPED_TRACE("fill mode " + std::to_string(fillmode) + ", called in write mode " +
                         std::to_string(mode));
            const outcome o =
                run_tool(paced({"mouse 60 40", "buttons 1", "buttons 0", "buttons 3", "buttons 0"}), mode,
                         [&] { ellipsetool(6, 12, 3, ff); });
            const auto want =
                drawn(static_cast<i16>(mode | source), [&] { ellipse(60, 40, 8, 8, 6, 12, 3, ff); });
            EXPECT_EQ(differences(o.screen, want).size(), 0u);
            EXPECT_EQ(o.after, caller_state(0));
        }
    }
}

TEST(Freehand, DrawsPlainLinesAlongThePathWhileTheLeftButtonIsHeld)
{
    struct row {
        const char* name;
        std::string script;
        bool closed;
        std::function<void()> expected;
    };
    // The right button joins the left one while it is still down, so the tool ends in the middle
    // of a stroke.
    const std::string path = paced({"mouse 10 10", "buttons 1", "mouse 20 10", "mouse 20 20", "buttons 3"});
    // Here the left button is up before both go down, so each stroke is already finished when the
    // tool ends.
    const std::string twostrokes =
        paced({"mouse 10 10", "buttons 1", "mouse 20 10", "buttons 0", "mouse 50 50", "buttons 1",
               "mouse 50 60", "buttons 0", "buttons 3", "buttons 0"});
    const row rows[] = {
        {"open", path, false,
         [] {
             drawline(10, 10, 20, 10, 7);
             drawline(20, 10, 20, 20, 7);
         }},
        {"closed", path, true,
         [] {
             drawline(10, 10, 20, 10, 7);
             drawline(20, 10, 20, 20, 7);
             // The closing line runs from the last point back to where the stroke began.
             drawline(20, 20, 10, 10, 7);
         }},
        {"two strokes, closed", twostrokes, true,
         [] {
             // No closing line is expected, even from the closed tool, nor a line joining the two
             // strokes.
             drawline(10, 10, 20, 10, 7);
             drawline(50, 50, 50, 60, 7);
         }},
        {"a still button plots one pixel", paced({"mouse 30 30", "buttons 1", "buttons 0", "buttons 3"}),
         false, [] { plot(30, 30, 7); }},
        {"the right button alone draws nothing",
         paced({"mouse 30 30", "buttons 2", "mouse 40 40", "buttons 3"}), false, [] {}},
    };
    for (const row& r : rows) {
        const auto want = drawn(0, r.expected);
        for (i16 mode = 0; mode <= 7; ++mode) {
            SCOPED_TRACE(std::string(r.name) + ", called in write mode " + std::to_string(mode));
            // Starts as false, so a tool that never returns fails this check too.
            bool hidden = false;
            const outcome o = run_tool(r.script, mode, [&] {
                r.closed ? freehandclosed(7) : freehand(7);
                // Read inside the run, while the machine whose cursor it is still exists.
                hidden = !detail::mousecursor().shown;
            });
            EXPECT_EQ(differences(o.screen, want).size(), 0u);
            EXPECT_EQ(o.after, caller_state(0));
            EXPECT_TRUE(hidden);
        }
    }
}

TEST(Tools, WithoutAMouseEndAtOnce)
{
    headless_options o;
    o.mouse = false;
    headless machine("", o);
    const auto status = machine.run([] {
        const std::function<void()> tools[] = {[] { boxtool(1, 2, 3, flat); },
                                               [] { ellipsetool(1, 2, 3, flat); }, [] { freehand(5); },
                                               [] { freehandclosed(5); }};
        for (const auto& tool : tools) {
            // Set again for each tool, as the one before leaves write mode 0 and the next would no
            // longer start from mode 5.
            caller_state(5).select();
            tool();
            EXPECT_EQ(draw_state::now(), caller_state(0)); // as after a run ended at once
        }
    });
    EXPECT_FALSE(status);
    // Two beeps for the four tools together; the count does not tell which of them sounded.
    EXPECT_EQ(machine.events("beep").size(), 2u);
}

} // namespace
} // namespace pixola::test
