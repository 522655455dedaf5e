/*
 * Checks lines, points, raw spans and the scans that look for the end of a run of colour. Most
 * line tests draw on a blank screen and compare painted, the set of nonzero pixels, with an exact
 * set or a count, so they need nonzero colours and a cleared screen before each case. Others draw
 * over known bytes to show that lines go through the write mode while putspan does not. The Scans
 * fixture lays out one row of short runs for the seek functions to move along.
 */
#include "coretest.h"

#include "pixola/core/pixels.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace pixola::testing {
namespace {

using Lines = CoreTest;
using point = std::pair<int, int>;

// A pixel drawn in colour 0 cannot be told from blank screen and is left out.
std::set<point> painted()
{
    std::set<point> out;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (at(x, y) != 0) {
                out.insert({x, y});
            }
        }
    }
    return out;
}

TEST_F(Lines, BresenhamSetsTheStatedPixels)
{
    // A pixel halfway between two goes to the larger coordinate: from (0, 0) to (4, 2), x = 1 lies
    // at y = 0.5 and is set at y = 1. The third and fourth cases are one line drawn from either
    // end and must give one set.
    struct {
        i16 x0, y0, x1, y1;
        std::set<point> pixels;
    } cases[] = {
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
        {5, 5, 0, 3, {{0, 3}, {1, 3}, {2, 4}, {3, 4}, {4, 5}, {5, 5}}},
        {0, 3, 5, 5, {{0, 3}, {1, 3}, {2, 4}, {3, 4}, {4, 5}, {5, 5}}},
        {2, 0, 0, 4, {{2, 0}, {2, 1}, {1, 2}, {1, 3}, {0, 4}}}, // y major, rising to the right
        {0, 3, 3, 0, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},         // 45 degrees upwards
        {7, 7, 7, 7, {{7, 7}}},
    };
    for (const auto& c : cases) {
        std::fill(screen(), screen() + machine::framebytes, 0);
        drawline(c.x0, c.y0, c.x1, c.y1, 9);
        EXPECT_EQ(painted(), c.pixels) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    }
}

TEST_F(Lines, EndsAreClampedSeparately)
{
    drawline(-20, 10, 50, 10, 4);
    // Drawn second, so the crossing at (10, 10) ends up 5.
    drawline(10, -5, 10, 300, 5);
    for (int x = 0; x < 320; ++x) {
        EXPECT_EQ(at(x, 10), x == 10 ? 5 : x <= 50 ? 4 : 0) << x;
    }
    for (int y = 0; y < 200; ++y) {
        EXPECT_EQ(at(10, y), 5) << y;
    }
    // A slanted line off the screen is redrawn between the moved ends.
    std::fill(screen(), screen() + machine::framebytes, 0);
    // The ends move to (0, 0) and (319, 150), which changes the slope. Cutting the original line
    // at the border would instead enter at (100, 0) and set fewer than 320 pixels.
    drawline(-100, -100, 400, 150, 6);
    EXPECT_EQ(at(0, 0), 6);
    EXPECT_EQ(at(319, 150), 6);
    EXPECT_EQ(painted().size(), 320u);
}

TEST_F(Lines, PlotAndGetpixelClampThePoint)
{
    plot(400, -3, 8);
    EXPECT_EQ(at(319, 0), 8);
    at(0, 199) = 61;
    EXPECT_EQ(getpixel(-1, 250), 61);
    plot(3, 4, 0x1FF); // the colour keeps its low byte
    EXPECT_EQ(at(3, 4), 255);
}

TEST_F(Lines, KeyColourChangesNothingInMode5)
{
    // Mode 5 skips a drawn colour equal to the background, and here both are 7.
    setwmode(5);
    setbkg(7);
    at(20, 20) = 3;
    const auto before = snapshot();
    plot(20, 20, 7);
    drawline(0, 20, 319, 20, 7);
    drawline(0, 0, 100, 199, 7);
    EXPECT_TRUE(showing(before));
}

// Random lines: both directions set the same pixels, every line holds its
// two ends and one pixel per step of its major axis, and XOR twice vanishes.
TEST_F(Lines, LinesAreSymmetricAndXorTwiceVanishes)
{
    std::mt19937 rng(7);
    // The ranges reach 40 or so beyond the screen on each side, so many ends are clamped before
    // drawing. The expected ends and pixel count below are therefore worked out from clamped
    // points.
    std::uniform_int_distribution<int> xs(-40, 360), ys(-40, 240);
    for (int i = 0; i < 300; ++i) {
        const auto x0 = static_cast<i16>(xs(rng)), y0 = static_cast<i16>(ys(rng));
        const auto x1 = static_cast<i16>(xs(rng)), y1 = static_cast<i16>(ys(rng));
        std::fill(screen(), screen() + machine::framebytes, 0);
        drawline(x0, y0, x1, y1, 1);
        const auto forward = painted();
        std::fill(screen(), screen() + machine::framebytes, 0);
        drawline(x1, y1, x0, y0, 1);
        ASSERT_EQ(painted(), forward) << x0 << "," << y0 << " " << x1 << "," << y1;

        const int cx0 = std::clamp<int>(x0, 0, 319), cy0 = std::clamp<int>(y0, 0, 199);
        const int cx1 = std::clamp<int>(x1, 0, 319), cy1 = std::clamp<int>(y1, 0, 199);
        ASSERT_TRUE(forward.count({cx0, cy0}) && forward.count({cx1, cy1}));
        ASSERT_EQ(forward.size(),
                  static_cast<std::size_t>(std::max(std::abs(cx1 - cx0), std::abs(cy1 - cy0)) + 1));
    }
    for (int i = 0; i < 320; ++i) {
        screen()[i * 200] = static_cast<u8>(i);
    }
    const auto before = snapshot();
    setwmode(3);
    for (int pass = 0; pass < 2; ++pass) {
        // Seeded again in each pass so that the second draws the same 50 lines. Where lines cross,
        // the order does not matter to XOR.
        std::mt19937 again(11);
        for (int i = 0; i < 50; ++i) {
            drawline(static_cast<i16>(xs(again)), static_cast<i16>(ys(again)), static_cast<i16>(xs(again)),
                     static_cast<i16>(ys(again)), 0x3C);
        }
    }
    EXPECT_TRUE(showing(before));
}

TEST_F(Lines, LinesGoThroughTheWriteMode)
{
    for (int x = 0; x < 320; ++x) {
        at(x, 30) = 0x0F;
    }
    setwmode(3);
    // 0x0F ^ 0xF0 is 0xFF. A pixel visited twice would fall back to 0x0F, so this also checks that
    // each is written once.
    drawline(319, 30, 0, 30, 0xF0); // horizontal, right to left
    drawline(5, 40, 5, 42, 0x11);   // vertical
    plot(6, 40, 0x11);
    // Both ends are the same point, and writing it once for each end would cancel out in mode 3.
    drawline(7, 40, 7, 40, 0x11); // a point through drawline as through plot
    for (int x = 0; x < 320; ++x) {
        ASSERT_EQ(at(x, 30), 0xFF) << x;
    }
    EXPECT_EQ(at(5, 41), 0x11);
    EXPECT_EQ(at(6, 40), at(7, 40));
    drawline(5, 42, 5, 40, 0x11);
    EXPECT_EQ(at(5, 41), 0);
}

// Pattern modes colour each line pixel from the pattern under it.
TEST_F(Lines, LinePixelsTakeThePatternUnderThem)
{
    std::vector<u8> cpat(64), tile(256);
    for (int i = 0; i < 64; ++i) {
        // Starts at 1 because painted would miss a pattern colour of 0.
        cpat[static_cast<std::size_t>(i)] = static_cast<u8>(i + 1);
    }
    for (int i = 0; i < 256; ++i) {
        tile[static_cast<std::size_t>(i)] = static_cast<u8>(255 - i);
    }
    loadcpat(0, cpat.data());
    loadtile(tile.data());
    setwmode(16);
    drawline(3, 5, 40, 30, 200);
    setwmode(24);
    drawline(100, 190, 100, 150, 200);
    for (const auto& [x, y] : painted()) {
        // The first line stops at x = 40, so column 100 belongs to the tile line alone.
        const u8 want = x == 100 ? tile[static_cast<std::size_t>(16 * (y % 16) + x % 16)]
                                 : cpat[static_cast<std::size_t>(8 * (y % 8) + x % 8)];
        ASSERT_EQ(at(x, y), want) << x << "," << y;
    }
    // The first line steps along x from 3 to 40, 38 pixels; the second runs from row 150 to row
    // 190, 41 pixels.
    EXPECT_EQ(painted().size(), 38u + 41u);
}

TEST_F(Lines, PutspanStoresRawColoursUpToTheTerminator)
{
    setwmode(3);
    // Through mode 3 this pixel would become 0xFF ^ 6 = 0xF9; the 6 expected below shows that
    // putspan ignores the mode.
    at(11, 20) = 0xFF;
    const std::vector<i16> list{5, 6, 7, -1, 8};
    putspan(10, 20, list);
    EXPECT_EQ(at(10, 20), 5);
    EXPECT_EQ(at(11, 20), 6);
    EXPECT_EQ(at(12, 20), 7);
    EXPECT_EQ(at(13, 20), 0);
    // 256 ends a list just as -1 does, being no byte value, so nothing of this list is stored.
    const std::vector<i16> stops{256, 1, 2};
    putspan(0, 0, stops);
    const std::vector<i16> runs{1, 2, 3}; // no terminator: the list's end ends it
    putspan(318, 50, runs);               // and column 319 runs on into row 51
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(318, 50), 1);
    EXPECT_EQ(at(319, 50), 2);
    EXPECT_EQ(at(0, 51), 3);
    EXPECT_EQ(painted().size(), 6u);
}

// A list that would run past the last pixel is cut there; a start outside
// the frame buffer stores nothing.
TEST_F(Lines, PutspanNeverLeavesTheFrameBuffer)
{
    const std::vector<i16> list(400, 9);
    // Only columns 315 to 319 remain on the last row, so 5 of the 400 colours are stored.
    putspan(315, 199, list);
    EXPECT_EQ(painted().size(), 5u);
    EXPECT_EQ(at(319, 199), 9);
    // What counts is the position 320 * y + x. (0, 200) is the first one past the end, (-1, 0) is
    // -1, and (32767, 32767) would overflow if computed in 16 bits.
    struct {
        i16 x, y;
    } outside[] = {{0, 200}, {-1, 0}, {32767, 32767}, {0, -1}, {-32768, 5}};
    std::fill(screen(), screen() + machine::framebytes, 0);
    for (auto [x, y] : outside) {
        putspan(x, y, list);
    }
    EXPECT_TRUE(painted().empty());
    putspan(-1, 1, list); // 320 * 1 - 1 is pixel (319, 0)
    EXPECT_EQ(at(319, 0), 9);
    EXPECT_EQ(at(318, 0), 0);
}

class Scans : public CoreTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first so that the row is laid on the screen it prepares.
        CoreTest::SetUp();
        const u8 row[] = {3, 3, 0, 1, 1, 1, 2, 0};
        for (int x = 0; x < 8; ++x) {
            at(x, 50) = row[x];
        }
        for (int x = 8; x < 320; ++x) {
            at(x, 50) = 4;
        }
    }
    // The scans move x through a reference; working on a copy lets the table pass constants and
    // get the end position back.
    static i16 run(void (*scan)(i16&, i16), i16 x, i16 y = 50)
    {
        scan(x, y);
        return x;
    }
};

TEST_F(Scans, StopWhereTheRunEnds)
{
    // In the row 3 3 0 1 1 1 2 0 4 4 ..., a bkg scan stops just before a 0: leftwards from 6 it
    // passes 5, 4 and 3 and stays at 3. An fgd scan goes on only over 1s, so rightwards from 3 it
    // ends at 5, and from 6 it does not move because column 7 holds 0.
    setbkg(0);
    setfgd(1);
    struct {
        void (*scan)(i16&, i16);
        i16 from, y, to;
    } cases[] = {
        {seekleftbkg, 6, 50, 3},    {seekrightbkg, 3, 50, 6},
        {seekrightbkg, 2, 50, 6},   // the start pixel is never looked at
        {seekleftbkg, 3, 50, 3},    // pixel x - 1 is bkg: no move
        {seekleftbkg, 2, 50, 0},    // runs to the window's left edge
        {seekrightbkg, 8, 50, 319}, // and to its right edge
        {seekleftfgd, 6, 50, 3},    {seekrightfgd, 3, 50, 5},
        {seekrightfgd, 6, 50, 6},   {seekleftbkg, 0, 50, 0}, // outside the window: unchanged
        {seekleftbkg, 6, 200, 6},   {seekrightbkg, 319, 50, 319},
        {seekrightfgd, -1, 50, -1}, {seekleftfgd, 320, 50, 320},
        {seekrightbkg, 3, -1, 3},
    };
    for (auto c : cases) {
        EXPECT_EQ(run(c.scan, c.from, c.y), c.to) << c.from << " row " << c.y;
    }
}

} // namespace
} // namespace pixola::testing
