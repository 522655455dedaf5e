/*
 * Drives the polygon routines on a simulated machine and compares the vertices, pixels and beeps
 * they leave behind. Mouse input is a text script that the machine plays while the routine runs:
 * enter collects a vertex list from one, and paint runs a whole input-and-draw call. The brush and
 * outline tests pass coordinates directly, with no mouse. Element 0 of a vertexlist is a header:
 * v[0][0] is the index of the next free slot, or -1 after abandoned input, and v[0][1] is the
 * capacity, so vertices start at index 1. Pictures are byte arrays with pixel (x, y) at 320 * y +
 * x.
 */
#include "pixola/routines/polygon.h"

#include "pixola/core/gfxstate.h"
#include "pixola/core/pixels.h"
#include "pixola/devices/mouse.h"
#include "pixola/routines/shapes.h"
#include "platform/helpers/intarray.h"
#include "platform/services/internal.h"
#include "tests/routines/mousescript.h"
#include "tests/support/headless_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pixola::test {
namespace {

using point = std::pair<int, int>;

// The two colours differ from each other and from 0, so fill, outline and black screen can be told
// apart.
constexpr i16 ink = 12, paper = 3, caller_mode = 5;

// The entered vertices without the header. With v[0][0] at 5, indices 1 to 4 are copied, the last
// being the closing copy of the first vertex. An abandoned list, with -1 there, gives no points. v
// must have its element 0.
std::vector<point> vertices(const vertexlist& v)
{
    std::vector<point> out;
    // The count is capped by the real size, so a wrong v[0][0] shows as a failed comparison and
    // not as a read past the end.
    for (int i = 1; i < std::min<int>(v[0][0], static_cast<int>(v.size())); ++i) {
        out.emplace_back(v[i][0], v[i][1]);
    }
    return out;
}

// Runs an input on the patterned screen in write mode 5: the screen, the
// mode and the pointer's visibility must be as before when it returns.
vertexlist enter(const std::string& script, void (*input)(vertexlist&), i16 cap = 8000)
{
    headless machine(script);
    vertexlist v = makevertexlist(cap);
    const auto status = machine.run([&] {
        resetgfxstate();
        paint_pattern();
        // A pattern shows leftovers that a plain screen could hide: lines removed by painting over
        // them in one colour would fail the comparison.
        const auto before = picture();
        setwmode(caller_mode);
        input(v);
        EXPECT_TRUE(picture() == before) << "the screen is not as it was";
        EXPECT_EQ(getwmode(), caller_mode);
        EXPECT_FALSE(detail::mousecursor().shown);
    });
    EXPECT_FALSE(status) << "the input did not end by itself";
    return v;
}

// The first click sets the start, each later left click ends a line, and button 2 gives the last
// corner, after which the first vertex is repeated to close the polygon: three clicks, four
// points. In the middle-click row, (70, 70) does not become a vertex either; the next one recorded
// after (60, 20) is (80, 30).
TEST(PolyLines, ClickedCornersMakeAClosedPolygon)
{
    struct row {
        const char* name;
        std::string script;
        // The capacity includes the closing vertex: with 4, three clicks are kept and the fourth
        // entry repeats the first.
        i16 cap;
        std::vector<point> want; // empty: abandoned
    };
    const row rows[] = {
        {"a triangle",
         steps{}.click(100, 20).click(150, 80).click(50, 80, 2).script,
         8000,
         {{100, 20}, {150, 80}, {50, 80}, {100, 20}}},
        // The right button is still down when the second line starts, and ends it at once.
        {"a first line ended by the right button",
         steps{}.click(10, 10).click(60, 20, 2).click(90, 90, 2).script,
         8000,
         {{10, 10}, {60, 20}, {60, 20}, {10, 10}}},
        {"a middle click throws a line away",
         steps{}.click(10, 10).click(60, 20).click(99, 99, 4).click(70, 70).click(80, 30, 2).script,
         8000,
         {{10, 10}, {60, 20}, {80, 30}, {10, 10}}},
        {"the list fills up",
         steps{}.click(10, 10).click(20, 10).click(30, 10).click(40, 10).script,
         4,
         {{10, 10}, {20, 10}, {30, 10}, {10, 10}}},
        {"esc typed before the call is discarded",
         "key esc\n" + steps{}.click(10, 10).click(20, 10).click(30, 30, 2).script,
         8000,
         {{10, 10}, {20, 10}, {30, 30}, {10, 10}}},
        {"esc after the second line abandons",
         steps{}.click(10, 10).click(20, 10).then("key esc").click(30, 30).click(40, 40, 2).script,
         8000,
         {}},
        {"esc during the first line waits for the second",
         steps{}.click(10, 10).then("key esc").click(20, 10).click(30, 30).click(40, 40, 2).script,
         8000,
         {}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const vertexlist v = enter(r.script, polylines, r.cap);
        if (r.want.empty()) {
            // Only the marker is compared; what the other elements hold after an abandoned input
            // is left open.
            EXPECT_EQ(v[0][0], -1);
        } else {
            EXPECT_EQ(vertices(v), r.want);
            // Four points sit at indices 1 to 4, so the next free slot must be 5. The comparison
            // above cannot show a count that is too large for a full list, because vertices caps
            // it.
            EXPECT_EQ(v[0][0], static_cast<i16>(r.want.size() + 1));
        }
    }
}

// Pressing the left button sets the first vertex, and each new position adds one while it stays
// down, until the list is full. Any change of the buttons then closes the path, so the move to
// (50, 50) in the last row comes too late. Starting with the right button, both buttons or a key
// abandons the input instead.
TEST(PolyFreehand, DraggedPathMakesAClosedPolygon)
{
    struct row {
        const char* name;
        std::string script;
        i16 cap;
        std::vector<point> want; // empty: abandoned
    };
    const row rows[] = {
        {"a still mouse adds nothing",
         steps{}
             .move(10, 10)
             .press(1)
             .then("wait 200")
             .move(20, 10)
             .then("wait 200")
             .move(20, 20)
             .press(0)
             .script,
         8000,
         {{10, 10}, {20, 10}, {20, 20}, {10, 10}}},
        {"a press and a release", steps{}.move(10, 10).press(1).press(0).script, 8000, {{10, 10}, {10, 10}}},
        {"the list fills up",
         steps{}.move(0, 0).press(1).move(1, 0).move(2, 0).move(3, 0).move(4, 0).script,
         4,
         {{0, 0}, {1, 0}, {2, 0}, {0, 0}}},
        {"the right button abandons", steps{}.move(10, 10).press(2).press(0).script, 8000, {}},
        {"both buttons abandon", steps{}.move(10, 10).press(3).press(0).script, 8000, {}},
        {"a key abandons", steps{}.then("key a").script, 8000, {}},
        {"a second button ends the drag",
         steps{}.move(10, 10).press(1).move(30, 10).press(3).move(50, 50).script,
         8000,
         {{10, 10}, {30, 10}, {10, 10}}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const vertexlist v = enter(r.script, polyfreehand, r.cap);
        if (r.want.empty()) {
            EXPECT_EQ(v[0][0], -1);
        } else {
            EXPECT_EQ(vertices(v), r.want);
        }
    }
}

// The scripts are empty, so no click will ever answer an input that waits for the mouse: it has to
// return on the strength of the list alone.
TEST(PolyInput, AListThatCannotHoldAPolygonIsAbandonedAtOnce)
{
    for (auto input : {polylines, polyfreehand}) {
        for (i16 cap : {i16{-1}, i16{0}, i16{2}}) {
            SCOPED_TRACE(cap);
            // Element 0 is read back even for the capacities -1 and 0, so makevertexlist must
            // still provide the header there.
            EXPECT_EQ(enter("", input, cap)[0][0], -1);
        }
        headless machine("");
        vertexlist shortlist(3, {1, 100}); // promises more than it holds
        // Has no element 0 to carry the -1, so nothing is compared for it afterwards; the call
        // just has to come back.
        vertexlist empty;
        machine.run([&] {
            input(shortlist);
            input(empty);
        });
        EXPECT_EQ(shortlist[0][0], -1);
    }
}

// The list has room for 100 and the script is empty, so the missing mouse is the reason to give
// up, and it must be noticed without waiting for a click.
TEST(PolyInput, WithoutAMouseIsAbandoned)
{
    headless_options o;
    o.mouse = false;
    for (auto input : {polylines, polyfreehand}) {
        headless machine("", o);
        vertexlist v = makevertexlist(100);
        EXPECT_FALSE(machine.run([&] { input(v); }));
        EXPECT_EQ(v[0][0], -1);
    }
}

// brushline on a black screen with the background colour 6.
std::vector<u8> brushed(i16 x0, i16 y0, i16 x1, i16 y1, i16 brush, i16 wmode = 0,
                        std::span<const i16> image = {})
{
    headless machine;
    std::vector<u8> out;
    machine.run([&] {
        resetgfxstate();
        // Cleared last, so that each non-zero byte in the result comes from brushline.
        std::fill_n(screen(), machine::framebytes, u8{0});
        setbkg(6);
        setwmode(wmode);
        brushline(x0, y0, x1, y1, image, brush);
        out = picture();
    });
    return out;
}

// The painted positions in reading order, found by comparing with an all-zero screen of the same
// size. A pixel painted in colour 0, or brought back to 0 by exclusive or, is not listed.
std::vector<point> set_pixels(const std::vector<u8>& screen)
{
    return differences(std::vector<u8>(screen.size(), 0), screen);
}

// Ties show the direction of the walk. From (0, 0) to (4, 2) the line is at height 0.5 in column 1
// and takes row 1, away from the start; walked from (4, 2), the same column gives row 0. A steep
// line such as (0, 0) to (1, 2) has one pixel in each row instead. In the last case columns 320
// and 321 are dropped and do not wrap to the next row.
TEST(BrushLine, StepsFromTheStartAndAlongXOnlyWhenWider)
{
    struct row {
        i16 x0, y0, x1, y1;
        std::vector<point> want; // in reading order
    };
    const row rows[] = {
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        // Walked from the right, unlike drawline, which always draws from the left.
        {4, 2, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {0, 0, 1, 2, {{0, 0}, {1, 1}, {1, 2}}},
        {1, 2, 0, 0, {{0, 0}, {0, 1}, {1, 2}}},
        {3, 3, 0, 0, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {7, 7, 7, 7, {{7, 7}}},
        {318, 5, 321, 5, {{318, 5}, {319, 5}}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x0 << "," << r.y0 << " to " << r.x1 << "," << r.y1);
        const auto screen = brushed(r.x0, r.y0, r.x1, r.y1, 0);
        EXPECT_EQ(set_pixels(screen), r.want);
        // One pixel stands for the whole line: brushline paints in the background colour, which
        // brushed sets to 6.
        EXPECT_EQ(screen[320 * r.want[0].second + r.want[0].first], 6);
    }
}

// A line whose ends are equal is a single step, so its picture is one stamp: the 3 by 3 square
// around the point for brush 1, and the same pixels as an ellipse of radius 2 for brush 2.
TEST(BrushLine, EachBrushStampsAtEveryStep)
{
    std::vector<point> square;
    for (int y = 9; y <= 11; ++y) {
        for (int x = 9; x <= 11; ++x) {
            square.emplace_back(x, y);
        }
    }
    EXPECT_EQ(set_pixels(brushed(10, 10, 10, 10, 1)), square);

    std::vector<u8> disc;
    {
        // The expected disc is drawn by ellipse itself on a machine of its own, in colour 6 to
        // match the background colour of brushed.
        headless machine;
        machine.run([&] {
            resetgfxstate();
            std::fill_n(screen(), machine::framebytes, u8{0});
            ellipse(50, 50, 2, 2, 6, 6, 2, fillinfo{});
            disc = picture();
        });
    }
    EXPECT_TRUE(brushed(50, 50, 50, 50, 2) == disc);

    // Colours 1 and 2 side by side, stamped by exclusive or at x = 10..30:
    // every column from 11 to 30 has both, so 21 whole copies were drawn.
    intarray image(2);
    // The header holds the width in bits, 16 for two pixels of 8, and then the height. The low
    // byte of 0x0201 is the left pixel, so colour 1 is on the left and 2 on the right.
    image[0] = 16;
    image[1] = 1;
    image[2] = 0x0201;
    const auto screen = brushed(10, 10, 30, 10, 3, 3, image.view());
    ASSERT_EQ(set_pixels(screen).size(), 22u);
    EXPECT_EQ(screen[320 * 10 + 10], 1);
    // The stamp at x - 1 leaves its right pixel here and the stamp at x its left one: 2 ^ 1 = 3.
    // Column 10 gets only a left pixel and column 31 only a right one, hence 22 columns for 21
    // stamps.
    for (int x = 11; x <= 30; ++x) {
        EXPECT_EQ(screen[320 * 10 + x], 3) << x;
    }
    EXPECT_EQ(screen[320 * 10 + 31], 2);
}

TEST(PolyOutline, BrushesEveryEdge)
{
    headless machine;
    machine.run([] {
        std::fill_n(screen(), machine::framebytes, u8{0});
        setbkg(6);
        setwmode(0);
        vertexlist v = makevertexlist(10);
        for (auto [x, y] : {point{10, 10}, point{20, 10}, point{20, 20}, point{10, 10}}) {
            // v[0][0] starts at 1 and moves on with each store, so after four points it is 5, the
            // count polyoutline goes by.
            v[v[0][0]++] = {static_cast<i16>(x), static_cast<i16>(y)};
        }
        polyoutline(v, {}, 0);
        EXPECT_EQ(pixel(15, 10), 6);
        EXPECT_EQ(pixel(20, 15), 6);
        EXPECT_EQ(pixel(15, 15), 6);
        // (15, 14) is inside the triangle, next to the closing diagonal through (15, 15): the
        // outline must not fill.
        EXPECT_EQ(pixel(15, 14), 0);
    });
}

// v(0, 0) is the caller's to set: a count past the storage draws the edges
// of every stored vertex (those never entered are (0, 0)) and reads no
// further; one that leaves no edge, 2 or less, draws nothing.
TEST(PolyOutline, ALyingVertexCountDrawsOnlyTheStoredEdges)
{
    struct row {
        i16 count;
        std::size_t pixels; // set, of the three edges' 30 and the 11 of (10, 10)-(0, 0)
        bool to_origin;
    };
    // Each edge has 11 pixels, and the three edges share three corners: 33 - 3 = 30. The edge to
    // the origin shares (10, 10) with them: 30 + 11 - 1 = 40. Counts above 6 only add edges from
    // (0, 0) to itself, which change nothing.
    const row rows[] = {{30000, 40, true}, {11, 40, true}, {6, 40, true}, {5, 30, false}, {3, 11, false},
                        {2, 0, false},     {1, 0, false},  {0, 0, false}, {-1, 0, false}, {-30000, 0, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.count);
        headless machine;
        machine.run([&] {
            std::fill_n(screen(), machine::framebytes, u8{0});
            setbkg(6);
            setwmode(0);
            vertexlist v = makevertexlist(10);
            for (auto [x, y] : {point{10, 10}, point{20, 10}, point{20, 20}, point{10, 10}}) {
                v[v[0][0]++] = {static_cast<i16>(x), static_cast<i16>(y)};
            }
            // Set after the points are stored, because the loop above uses the same element as its
            // index.
            v[0][0] = r.count;
            polyoutline(v, {}, 0);
            EXPECT_EQ(set_pixels(picture()).size(), r.pixels);
            // (5, 5) is on the edge from the fourth vertex to the unused fifth, which takes a
            // count of 6 or more.
            EXPECT_EQ(pixel(5, 5), r.to_origin ? 6 : 0);
        });
    }
}

struct painted {
    std::vector<u8> screen;
    std::size_t beeps = 0;
};

// polyfill or polypoints (how 0: clicked, 1: dragged) on a black screen, ink
// on paper, with the caller's mode, colours and write mode checked after.
painted paint(const std::string& script, bool fill, i16 how, const fillinfo& ff = {}, i16 wmode = 0,
              bool tallmouse = false)
{
    headless machine(script);
    painted p;
    const auto status = machine.run([&] {
        resetgfxstate();
        std::fill_n(screen(), machine::framebytes, u8{0});
        setfgd(ink);
        setbkg(paper);
        setwmode(wmode);
        if (tallmouse) {
            // Widens the pointer's range to rows -60 to 260, so that scripts can click above row 0
            // and below row 199.
            mouselimits(0, -60, 639, 260);
        }
        fill ? polyfill(ff, {}, how) : polypoints(ff, {}, how);
        EXPECT_EQ(getwmode(), wmode);
        EXPECT_EQ(getfgd(), ink);
        EXPECT_EQ(getbkg(), paper);
        p.screen = picture();
    });
    EXPECT_FALSE(status) << "the input did not end by itself";
    p.beeps = machine.events("beep").size();
    return p;
}

// Every row from top to bottom painted as one run, its ends on the outline;
// every other row untouched.
void expect_rows_filled(const std::vector<u8>& screen, int top, int bottom)
{
    for (int y = 0; y < machine::screenheight; ++y) {
        const auto row = screen.begin() + 320 * y;
        const auto first = std::find_if(row, row + 320, [](u8 c) { return c != 0; });
        if (y < top || y > bottom) {
            EXPECT_EQ(first, row + 320) << "row " << y << " is painted";
            continue;
        }
        // Leaves the helper on an empty row: first would then be the row's end, and reading it
        // below would give a pixel of the next row, or run past the picture on row 199.
        ASSERT_NE(first, row + 320) << "row " << y << " is empty";
        // Searched from the right, so last.base() is one past the last painted pixel. The painted
        // run is first to last.base(), and a 0 inside it is a gap.
        const auto last = std::find_if(std::make_reverse_iterator(row + 320), std::make_reverse_iterator(row),
                                       [](u8 c) { return c != 0; });
        EXPECT_TRUE(std::all_of(first, last.base(), [](u8 c) { return c == ink || c == paper; }))
            << "row " << y;
        EXPECT_EQ(*first, paper) << "row " << y;
        EXPECT_EQ(*(last.base() - 1), paper) << "row " << y;
    }
}

// The inked points include places an even-odd fill would leave open: (100, 100) in the U's notch,
// between x = 70 and x = 130, and (160, 100) in the middle of the star. The outlined points show
// that edges inside a filled row, such as the notch's side at (70, 90), still end up in paper.
TEST(PolyFill, PaintsEveryRowFromItsLeftmostToItsRightmostEdge)
{
    struct row {
        const char* name;
        std::string script;
        i16 how;
        int top, bottom;
        std::vector<point> inked, outlined;
    };
    const row rows[] = {
        {"a triangle",
         steps{}.click(100, 20).click(150, 80).click(50, 80, 2).script,
         0,
         20,
         80,
         {{100, 60}, {60, 79}, {140, 79}},
         {{100, 20}, {150, 80}, {50, 80}, {125, 50}}},
        {"a U filled across its notch",
         steps{}
             .move(50, 50)
             .press(1)
             .move(50, 150)
             .move(150, 150)
             .move(150, 50)
             .move(130, 50)
             .move(130, 130)
             .move(70, 130)
             .move(70, 50)
             .press(0)
             .script,
         1,
         50,
         150,
         {{100, 51}, {100, 100}, {100, 129}, {60, 100}, {100, 140}},
         {{100, 130}, {70, 90}}},
        {"a star that crosses itself",
         steps{}.click(160, 20).click(207, 165).click(84, 75).click(236, 75).click(113, 165, 2).script,
         0,
         20,
         165,
         {{160, 100}, {160, 60}, {100, 77}},
         {{160, 20}, {207, 165}}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto p = paint(r.script, true, r.how);
        expect_rows_filled(p.screen, r.top, r.bottom);
        for (auto [x, y] : r.inked) {
            EXPECT_EQ(p.screen[320 * y + x], ink) << x << "," << y;
        }
        for (auto [x, y] : r.outlined) {
            EXPECT_EQ(p.screen[320 * y + x], paper) << x << "," << y;
        }
    }
}

TEST(PolyFill, RowsOffTheScreenAreLeftOut)
{
    const std::string script = steps{}.click(160, -20).click(250, 230).click(70, 230, 2).script;
    const auto p = paint(script, true, 0, {}, 0, true);
    // Column 160 runs down the middle of the triangle. Rows 0 and 199 are skipped because the
    // outline lands on them.
    for (int y = 1; y < machine::screenheight - 1; ++y) {
        EXPECT_EQ(p.screen[320 * y + 160], ink) << y;
    }
    // The outline's points off the screen are plotted on its edge rows.
    EXPECT_EQ(p.screen[160], paper);
    // The bottom edge at y = 230 ends up on row 199, as the corner (160, -20) does on row 0.
    EXPECT_EQ(p.screen[320 * 199 + 160], paper);

    // Wholly above the screen: no row to fill, only the outline on row 0.
    const auto above =
        paint(steps{}.click(100, -50).click(150, -10).click(50, -10, 2).script, true, 0, {}, 0, true);
    const auto set = set_pixels(above.screen);
    // Without this check the loop below would pass on a blank screen.
    EXPECT_FALSE(set.empty());
    for (auto [x, y] : set) {
        EXPECT_EQ(y, 0);
        EXPECT_EQ(above.screen[x], paper);
    }
}

TEST(PolyFill, GradientIsCentredOnTheTopLeftCorner)
{
    fillinfo ff;
    ff.mode = -1;
    ff.gradient = 1;
    const auto p = paint(steps{}.click(100, 20).click(150, 80).click(50, 80, 2).script, true, 0, ff);
    // Colours ink..paper by distance from (0, 0): nearer is lower.
    EXPECT_LT(p.screen[320 * 60 + 70], p.screen[320 * 78 + 140]);
}

TEST(PolyFill, AnAbandonedInputDrawsNothing)
{
    for (i16 how : {i16{0}, i16{1}}) {
        SCOPED_TRACE(how);
        // Clicked input is abandoned by esc after the second line, dragged input by starting with
        // the right button.
        const std::string script =
            how == 0 ? steps{}.click(10, 10).click(20, 10).then("key esc").click(30, 30).script
                     : steps{}.click(10, 10, 2).script;
        EXPECT_TRUE(set_pixels(paint(script, true, how).screen).empty());
        EXPECT_TRUE(set_pixels(paint(script, false, how).screen).empty());
    }
}

TEST(PolyPoints, PlotsTheEdgePixelsWithSharedCornersTwice)
{
    const std::string triangle = steps{}.click(100, 20).click(150, 80).click(50, 80, 2).script;
    const auto plain = paint(triangle, false, 0);
    // Through exclusive or, each corner plotted twice is put back.
    const auto xored = paint(triangle, false, 0, {}, 3);
    const auto diff = differences(plain.screen, xored.screen);
    // ink ^ ink is 0, so a corner plotted twice is ink in the plain picture and black in the
    // other. No further differences means that no other edge pixel was plotted an even number of
    // times.
    EXPECT_EQ(diff, (std::vector<point>{{100, 20}, {50, 80}, {150, 80}}));
    for (auto [x, y] : diff) {
        EXPECT_EQ(plain.screen[320 * y + x], ink);
    }
    EXPECT_EQ(plain.screen[320 * 50 + 125], ink);
    // (100, 50) is inside the triangle: only edges are plotted, with no fill.
    EXPECT_EQ(plain.screen[320 * 50 + 100], 0);
    EXPECT_EQ(plain.beeps, 0u);
}

TEST(PolyPoints, EdgesPastTheEightThousandAndFirstPointBeepAndDrawNothing)
{
    struct row {
        const char* name;
        point p, q; // the last two vertices after 24 diagonals across the screen
        bool fits;
    };
    // 24 x 320 points, then 107 + 107 + 107 (or 107 + 107 + 108) to close.
    const row rows[] = {{"8,001 points", {106, 0}, {106, 106}, true},
                        {"8,002 points", {106, 0}, {107, 106}, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        steps s;
        s.move(0, 0).press(1);
        // Twelve trips there and back are 24 edges of 320 points, both ends counted: 7,680. The
        // last three edges add 321 for 8,001, or 322 for 8,002 when the closing edge starts one
        // column further right.
        for (int k = 0; k < 12; ++k) {
            s.move(319, 199).move(0, 0);
        }
        s.move(r.p.first, r.p.second).move(r.q.first, r.q.second).press(0);
        const auto p = paint(s.script, false, 1);
        EXPECT_EQ(p.beeps, r.fits ? 0u : 1u);
        // Past the limit nothing is drawn at all, not even the edges that would have fitted.
        EXPECT_EQ(set_pixels(p.screen).empty(), !r.fits);
    }
}

} // namespace
} // namespace pixola::test
