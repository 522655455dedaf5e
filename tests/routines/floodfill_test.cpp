#include "pixola/routines/floodfill.h"

#include "pixola/core/gfxstate.h"
#include "pixola/core/pixels.h"
#include "pixola/routines/rectangle.h"
#include "platform/services/runtime.h"
#include "tests/support/screen_fixture.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace pixola::test {
namespace {

using floodtest = screen_test;

const fillinfo flat{};

// What a whole exploration by hand records, and how deep the stack got.
struct explored {
    spanlist list;
    std::size_t deepest = 0;
};

explored explore(i16 x, i16 y, void (*step)(seedstack&, spanlist&))
{
    explored e;
    seedstack stack{{x, y, -1, static_cast<i16>(x + 1), static_cast<i16>(x - 1)}};
    while (!stack.empty()) {
        step(stack, e.list);
        e.deepest = std::max(e.deepest, stack.size());
    }
    return e;
}

TEST_F(floodtest, BlankScreenIsOneRunPerRow)
{
    struct row {
        i16 x, y;
    };
    for (const row& r : {row{160, 100}, row{0, 0}, row{319, 199}, row{5, 0}, row{300, 199}}) {
        SCOPED_TRACE(testing::Message() << r.x << "," << r.y);
        clear(40);
        setfgd(40);
        const auto e = explore(r.x, r.y, floodstep);
        ASSERT_EQ(e.list.size(), 200u);
        std::set<int> rows;
        for (const span& s : e.list) {
            EXPECT_EQ(s.x0, 0);
            EXPECT_EQ(s.x1, 319);
            rows.insert(s.y);
        }
        EXPECT_EQ(rows.size(), 200u);
        EXPECT_EQ(count_not(41), 0) << "marked in the target colour + 1";
    }
}

TEST_F(floodtest, FillsTheAreaAndPutsBackColoursAndMode)
{
    struct row {
        const char* name;
        int screen, wmode;
        i16 x, y;
    };
    const row rows[] = {
        {"blank", 0, 0, 160, 100},
        {"colour 255", 255, 0, 10, 10},
        {"caller in xor mode", 7, 3, 319, 0},
        {"seed off the screen", 7, 5, -40, 500},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        clear(static_cast<std::uint8_t>(r.screen));
        setfgd(9);
        setbkg(77);
        setwmode(static_cast<i16>(r.wmode));
        floodfill(r.x, r.y, flat);
        EXPECT_EQ(count_not(9), 0);
        EXPECT_EQ(getfgd(), 9);
        EXPECT_EQ(getbkg(), 77);
        EXPECT_EQ(getwmode(), r.wmode);
    }
}

TEST_F(floodtest, ColourTwoFiftyFiveIsMarkedInZero)
{
    clear(255);
    setfgd(255);
    explore(100, 100, floodstep);
    EXPECT_EQ(count_not(0), 0);
}

// A closed outline in the background colour keeps the fill on one side.
TEST_F(floodtest, BorderFillInsideAndOutsideAnOutline)
{
    struct row {
        const char* name;
        i16 x, y;
        bool gap; // the outline has a hole in its top edge
        int inside, outside, outline;
    };
    const row rows[] = {
        {"inside", 75, 75, false, 9, 0, 4},
        {"outside", 10, 10, false, 0, 9, 4},
        {"leaky", 75, 75, true, 9, 9, 4},
        // The seek routines never test their starting pixel, so a seed on
        // the border itself runs across it into both sides.
        {"on the border", 50, 75, false, 9, 9, 4},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        clear(0);
        rectangle(50, 50, 100, 100, 4, 4, 1);
        if (r.gap) {
            plot(75, 50, 0);
        }
        setfgd(9);
        setbkg(4);
        setwmode(3);
        borderfill(r.x, r.y, flat);
        EXPECT_EQ(at(75, 75), r.inside);
        EXPECT_EQ(at(51, 99), r.inside);
        EXPECT_EQ(at(0, 0), r.outside);
        EXPECT_EQ(at(101, 100), r.outside);
        EXPECT_EQ(at(100, 60), r.outline);
        EXPECT_EQ(at(60, 100), r.outline);
        EXPECT_EQ(getwmode(), 0) << "borderfill leaves write mode 0";
        EXPECT_EQ(getbkg(), 4);
    }
}

TEST_F(floodtest, EscLeavesTheExploredRunsInTheMarkingColour)
{
    struct row {
        const char* name;
        std::function<void()> fill;
        int mark;
    };
    const row rows[] = {
        {"floodfill", [] { floodfill(160, 100, flat); }, 1},
        {"borderfill", [] { borderfill(160, 100, flat); }, 4},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        headless esc("wait 1\nkey esc\n");
        clear(0);
        setfgd(9);
        setbkg(4);
        // borderfill explores pixels that are not bkg: here every one.
        r.fill();
        const int marked = count_not(0);
        EXPECT_GT(marked, 320);
        EXPECT_LT(marked, 64000 - 320);
        EXPECT_EQ(marked % 320, 0) << "whole rows of runs, nothing painted";
        EXPECT_EQ(count_not(0) + static_cast<int>(std::count(fb(), fb() + 64000, 0)), 64000);
        EXPECT_EQ(std::count(fb(), fb() + 64000, r.mark), marked);
        EXPECT_EQ(getfgd(), 9);
    }
}

// A run reached again through a second seed is recorded once: a second,
// single-pixel record would repaint its pixel in the first colour of a
// horizontal gradient, in the middle of the run. Here the seed's run is
// columns 50..100 of a wall row, and the first step seeds the open row below
// both at 50 and at 75.
TEST_F(floodtest, RunsReachedTwiceAreRecordedOnce)
{
    rectangle(0, 100, 319, 100, 4, 4, 1);
    rectangle(50, 100, 100, 100, 0, 0, 1);
    setfgd(100);
    setbkg(131);
    floodfill(75, 100, fillinfo{0, -1, 0, 2});
    for (int y : {99, 101, 150}) {
        SCOPED_TRACE(y);
        for (int x = 1; x < 320; ++x) {
            ASSERT_GE(at(x, y), at(x - 1, y)) << x;
        }
        EXPECT_EQ(at(0, y), 100);
        EXPECT_EQ(at(319, y), 131);
    }
}

TEST_F(floodtest, RadialGradientIsCentredOnTheSeed)
{
    setfgd(100);
    setbkg(131);
    floodfill(50, 60, fillinfo{0, -1, 0, 1});
    EXPECT_EQ(at(50, 60), 100);
    for (int d : {20, 45}) {
        SCOPED_TRACE(d);
        EXPECT_EQ(at(50 + d, 60), at(50 - d, 60));
        EXPECT_EQ(at(50, 60 + d), at(50 - d, 60));
        EXPECT_GT(at(50 + d, 60), 100);
    }
    EXPECT_EQ(at(319, 199), 131);
}

// The pixels 4-connected to (x, y) through pixels that pass `inside`,
// found one pixel at a time.
std::vector<bool> reachable(const std::vector<std::uint8_t>& picture, int x, int y,
                            const std::function<bool(std::uint8_t)>& inside)
{
    std::vector<bool> seen(picture.size());
    std::vector<int> todo{320 * y + x};
    seen[todo[0]] = true;
    while (!todo.empty()) {
        const int p = todo.back();
        todo.pop_back();
        const int px = p % 320, py = p / 320;
        for (const auto& [nx, ny] : {std::pair{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}}) {
            const int q = 320 * ny + nx;
            if (nx >= 0 && nx < 320 && ny >= 0 && ny < 200 && !seen[q] && inside(picture[q])) {
                seen[q] = true;
                todo.push_back(q);
            }
        }
    }
    return seen;
}

// Random pictures of two colours, sparse to dense, so that runs start and
// end at every place within the eight-pixel words the scans step over.
TEST_F(floodtest, FillsWhatAPixelByPixelSearchReaches)
{
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1103515245U + 12345U, seed >> 16; };
    setgraphics(); // the fills poll keys; a display that changes keeps them from stalling
    for (const int density : {2, 10, 30, 45}) {
        for (const bool border : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << density << "% walls, " << (border ? "borderfill" : "floodfill"));
            for (int i = 0; i < 64000; ++i) {
                fb()[i] = next() % 100 < static_cast<unsigned>(density) ? 4 : (border && next() % 2 ? 7 : 1);
            }
            const auto picture = snapshot();
            const int x = static_cast<int>(next() % 320), y = static_cast<int>(next() % 200);
            const std::uint8_t start = picture[320 * y + x];
            const auto want = border
                                  ? reachable(picture, x, y, [](std::uint8_t c) { return c != 4; })
                                  : reachable(picture, x, y, [start](std::uint8_t c) { return c == start; });
            setfgd(9);
            setbkg(4);
            border ? borderfill(static_cast<i16>(x), static_cast<i16>(y), flat)
                   : floodfill(static_cast<i16>(x), static_cast<i16>(y), flat);
            int wrong = 0;
            for (int i = 0; i < 64000; ++i) {
                wrong += fb()[i] != (want[i] ? 9 : picture[i]);
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

// Areas the first fixed stores of 401 seeds and 1001 runs could not hold.
TEST_F(floodtest, LargeAreasAreFilledCompletely)
{
    struct row {
        const char* name;
        std::function<bool(int, int)> wall;
        std::size_t runs, seeds; // at least this many runs, and pending seeds at once
    };
    const row rows[] = {
        // One-pixel corridors between one-pixel walls hanging alternately
        // from the top and the bottom: one run per corridor per row.
        {"serpentine", [](int x, int y) { return x % 2 == 1 && (x % 4 == 1 ? y < 199 : y > 0); }, 16000, 1},
        {"checker of wall dots", [](int x, int y) { return x % 2 == 1 && y % 2 == 1; }, 16000, 402},
    };
    // With the display open the machine sees the screen change and does not
    // take the long run of key polls for a program stuck waiting.
    setgraphics();
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        for (int fill = 0; fill < 2; ++fill) {
            for (int y = 0; y < 200; ++y) {
                for (int x = 0; x < 320; ++x) {
                    fb()[320 * y + x] = r.wall(x, y) ? 4 : 0;
                }
            }
            setfgd(0);
            setbkg(4);
            if (fill == 0) {
                const auto e = explore(0, 0, floodstep);
                EXPECT_GE(e.list.size(), r.runs);
                EXPECT_GE(e.deepest, r.seeds);
                EXPECT_EQ(std::count(fb(), fb() + 64000, 0), 0);
                continue;
            }
            setfgd(9);
            floodfill(0, 0, flat);
            EXPECT_EQ(std::count(fb(), fb() + 64000, 0), 0);
            EXPECT_EQ(std::count(fb(), fb() + 64000, 1), 0);
            EXPECT_EQ(count_not(9), static_cast<int>(std::count(fb(), fb() + 64000, 4)));
        }
    }
}

} // namespace
} // namespace pixola::test
