/*
 * Checks the drawing tools by their pixels: a scripted mouse drives a tool on one headless
 * machine, plain shape routines draw the expected picture on another, and the two pictures must be
 * equal. runtool and drawn prepare their machines alike, with reset state, a blank screen and
 * write mode 2, so a difference comes from the tool. runtool also reports the beeps and whether
 * the caller's write mode survived. Three of the tests walk a table of cases; the last runs the
 * tools with no mouse at all.
 */
#include "pixola/tools/drawtools.h"

#include "pixola/core/gfxstate.h"
#include "pixola/core/pixels.h"
#include "pixola/routines/shapes.h"
#include "platform/internal.h"
#include "tests/routines/mousescript.h"
#include "tests/support/headless_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace pixola::test {
namespace {

// Differs from the plain mode 0, so a tool that switches to plain writing and does not switch back
// is noticed.
constexpr i16 callermode = 2;

// What a tool run by script left on a blank screen, the beeps it sounded
// and whether it gave the caller's write mode back.
struct outcome {
    std::vector<u8> screen;
    std::size_t beeps = 0;
    // Starts false, so a run cut short before the check counts as a failure.
    bool modekept = false;
};

outcome runtool(const std::string& script, const std::function<void()>& tool)
{
    headless machine(script);
    outcome o;
    const auto status = machine.run([&] {
        resetgfxstate();
        std::fill_n(screen(), machine::framebytes, u8{0});
        // Set after the reset and the clearing, so that this is the mode the tool finds when it
        // starts.
        setwmode(callermode);
        tool();
        o.modekept = getwmode() == callermode;
        o.screen = picture();
    });
    EXPECT_FALSE(status) << "the tool did not end by itself";
    // The beeps are counted from the machine's event trace once the run is over, unlike the mode
    // and the picture, which are taken inside it.
    o.beeps = machine.events("beep").size();
    return o;
}

// The same shapes drawn straight onto a blank screen in the caller's mode.
std::vector<u8> drawn(const std::function<void()>& shapes)
{
    headless machine;
    std::vector<u8> out;
    machine.run([&] {
        resetgfxstate();
        std::fill_n(screen(), machine::framebytes, u8{0});
        setwmode(callermode);
        shapes();
        out = picture();
    });
    return out;
}

const fillinfo flat{};

TEST(ShapeTools, DrawEachAcceptedShapeWhereTheSelectorLeftIt)
{
    struct row {
        const char* name;
        std::string script;
        std::function<void()> tool;
        std::function<void()> expected;
        std::size_t beeps;
    };
    // A left click at (50, 50) leaves a box of the starting size, 8 x 8, so its corners are 50 and
    // 57. At (100, 60) the right button is held while the mouse moves to (129, 79), which
    // stretches the box to that corner; a left click then accepts it and both buttons end the
    // tool.
    const std::string twoboxes = paced({"mouse 50 50", "buttons 1", "buttons 0", "mouse 100 60", "buttons 2",
                                        "mouse 129 79", "buttons 0", "buttons 1", "buttons 0", "buttons 3",
                                        "buttons 0"});
    const row rows[] = {
        {"boxes, the second resized", twoboxes, [] { boxtool(4, 9, 3, flat); },
         [] {
             fillrectangle(50, 50, 57, 57, 4, 9, 3, flat);
             fillrectangle(100, 60, 129, 79, 4, 9, 3, flat);
         },
         0},
        {"rounded boxes", twoboxes, [] { roundboxtool(4, 9, 1); },
         [] {
             roundrectangle(50, 50, 57, 57, 8, 8, 4, 9, 1);
             roundrectangle(100, 60, 129, 79, 8, 8, 4, 9, 1);
         },
         0},
        {"ellipses", twoboxes, [] { ellipsetool(4, 9, 3, flat); },
         [] {
             ellipse(50, 50, 8, 8, 4, 9, 3, flat);
             // The resized ellipse takes the distance between the corners, 129 - 100 = 29 and 79 -
             // 60 = 19, while the one left at its starting size takes 8 and 8.
             ellipse(100, 60, 29, 19, 4, 9, 3, flat);
         },
         0},
        {"a middle click beeps and ends", paced({"mouse 50 50", "buttons 1", "buttons 0", "buttons 4", "buttons 0"}),
         [] { boxtool(4, 9, 2, flat); }, [] { fillrectangle(50, 50, 57, 57, 4, 9, 2, flat); }, 1},
        {"both buttons at once end silently", paced({"buttons 3", "buttons 0"}), [] { boxtool(4, 9, 2, flat); },
         [] {}, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const outcome o = runtool(r.script, r.tool);
        EXPECT_TRUE(o.screen == drawn(r.expected));
        EXPECT_EQ(o.beeps, r.beeps);
        EXPECT_TRUE(o.modekept);
    }
}

TEST(ShapeTools, EllipseFillFollowsTheModeOfTheFillRecord)
{
    struct row {
        i16 mode;
        i16 wmode; // the mode ellipse draws in, or -1 for fillellipse
    };
    // Fill modes 0 to 3 add eight times their value to the caller's mode: mode 3 gives 2 | 24 =
    // 26. Values outside that range, 4 and -2, leave the caller's mode alone, and -1 goes to
    // fillellipse instead.
    const row rows[] = {{-1, -1}, {0, callermode}, {1, callermode | 8}, {2, callermode | 16},
                        {3, callermode | 24}, {4, callermode}, {-2, callermode}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.mode);
        fillinfo ff;
        ff.mode = r.mode;
        const outcome o = runtool(paced({"mouse 60 40", "buttons 1", "buttons 0", "buttons 3", "buttons 0"}),
                                  [&] { ellipsetool(6, 12, 2, ff); });
        const auto want = drawn([&] {
            if (r.wmode < 0) {
                fillellipse(60, 40, 8, 8, 6, 12, 2, ff);
            } else {
                setwmode(r.wmode);
                ellipse(60, 40, 8, 8, 6, 12, 2, ff);
            }
        });
        EXPECT_TRUE(o.screen == want);
        // Guards the comparison above: two blank pictures would be equal too.
        EXPECT_NE(std::count(want.begin(), want.end(), 0), machine::framebytes);
        EXPECT_TRUE(o.modekept);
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
    const std::string path = paced({"mouse 10 10", "buttons 1", "mouse 20 10", "mouse 20 20", "buttons 3"});
    // Closing a stroke of two points retraces its own line, so nothing extra is expected. A
    // closing line that ran back to the first stroke's start would show.
    const std::string twostrokes = paced({"mouse 10 10", "buttons 1", "mouse 20 10", "buttons 0", "mouse 50 50",
                                          "buttons 1", "mouse 50 60", "buttons 0", "buttons 3", "buttons 0"});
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
             drawline(20, 20, 10, 10, 7);
         }},
        {"two strokes, closed", twostrokes, true,
         [] {
             drawline(10, 10, 20, 10, 7);
             drawline(50, 50, 50, 60, 7);
         }},
        {"a still button plots one pixel", paced({"mouse 30 30", "buttons 1", "buttons 0", "buttons 3"}), false,
         [] { plot(30, 30, 7); }},
        {"the right button alone draws nothing", paced({"mouse 30 30", "buttons 2", "mouse 40 40", "buttons 3"}),
         false, [] {}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        bool hidden = false;
        const outcome o = runtool(r.script, [&] {
            r.closed ? freehandclosed(7) : freehand(7);
            // Read before the run ends, while the tool's effect on the cursor is still there to
            // see.
            hidden = !detail::mousecursor().shown;
        });
        // Written plain although the caller draws with OR.
        EXPECT_TRUE(o.screen == drawn([&] {
            setwmode(0);
            r.expected();
        }));
        EXPECT_TRUE(o.modekept);
        EXPECT_TRUE(hidden);
    }
}

TEST(Tools, WithoutAMouseEndAtOnce)
{
    headlessoptions o;
    o.mouse = false;
    headless machine("", o);
    const auto status = machine.run([] {
        boxtool(1, 2, 3, flat);
        ellipsetool(1, 2, 3, flat);
        freehand(5);
        freehandclosed(5);
    });
    EXPECT_FALSE(status);
    // The count covers all four calls together.
    EXPECT_EQ(machine.events("beep").size(), 2u);
}

} // namespace
} // namespace pixola::test
