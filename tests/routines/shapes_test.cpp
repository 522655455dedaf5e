#include "pixola/routines/shapes.h"

#include "pixola/core/gfxstate.h"
#include "pixola/routines/rectangle.h"
#include "tests/support/screen_fixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace pixola::test {
namespace {

using shapestest = screen_test;
using point = std::pair<int, int>;

const fillinfo flat{};

std::set<point> painted_points()
{
    std::set<point> s;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (machine::framebuffer()[320 * y + x] != 0) {
                s.insert({x, y});
            }
        }
    }
    return s;
}

// Small outlines worked out by hand from the stepping, as offsets from the
// centre; they pin down both regions and the roundings.
TEST_F(shapestest, SmallOutlinesPointByPoint)
{
    struct row {
        i16 rx, ry;
        std::set<point> offsets;
    };
    const row rows[] = {
        {2,
         2,
         {{0, -2},
          {-1, -2},
          {1, -2},
          {0, 2},
          {-1, 2},
          {1, 2},
          {-2, -1},
          {2, -1},
          {-2, 1},
          {2, 1},
          {-2, 0},
          {2, 0}}},
        {3,
         2,
         {{-3, -1},
          {-3, 0},
          {-3, 1},
          {-2, -2},
          {-2, 2},
          {-1, -2},
          {-1, 2},
          {0, -2},
          {0, 2},
          {1, -2},
          {1, 2},
          {2, -2},
          {2, 2},
          {3, -1},
          {3, 0},
          {3, 1}}},
        {5, 3, {{-5, -1}, {-5, 0},  {-5, 1}, {-4, -2}, {-4, 2}, {-3, -2}, {-3, 2}, {-2, -3},
                {-2, 3},  {-1, -3}, {-1, 3}, {0, -3},  {0, 3},  {1, -3},  {1, 3},  {2, -3},
                {2, 3},   {3, -2},  {3, 2},  {4, -2},  {4, 2},  {5, -1},  {5, 0},  {5, 1}}},
        {2, 5, {{-2, -3}, {-2, -2}, {-2, -1}, {-2, 0}, {-2, 1}, {-2, 2}, {-2, 3}, {-1, -4}, {-1, 4}, {0, -5},
                {0, 5},   {1, -4},  {1, 4},   {2, -3}, {2, -2}, {2, -1}, {2, 0},  {2, 1},   {2, 2},  {2, 3}}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.rx << " x " << r.ry);
        clear(0);
        ellipse(20, 20, r.rx, r.ry, 9, 0, 1, flat);
        std::set<point> expected;
        for (const auto& [dx, dy] : r.offsets) {
            expected.insert({20 + dx, 20 + dy});
        }
        EXPECT_EQ(painted_points(), expected);
    }
}

// Outline points lie on the ellipse and reach its four extremes, and the
// filled pass covers each row from its leftmost to its rightmost outline
// point, nothing more.
TEST_F(shapestest, OutlineAndFillAgree)
{
    struct row {
        int cx, cy, rx, ry;
    };
    const row rows[] = {{100, 100, 10, 10}, {160, 100, 90, 60}, {50, 50, 30, 5},
                        {50, 100, 5, 30},   {20, 20, 1, 1},     {160, 100, 159, 99}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.rx << " x " << r.ry);
        clear(0);
        ellipse(static_cast<i16>(r.cx), static_cast<i16>(r.cy), static_cast<i16>(r.rx),
                static_cast<i16>(r.ry), 1, 0, 1, flat);
        const auto outline = painted_points();
        for (const auto& [x, y] : outline) {
            const double dx = x - r.cx, dy = y - r.cy;
            const double e = std::sqrt(dx * dx / (r.rx * r.rx) + dy * dy / (r.ry * r.ry));
            EXPECT_NEAR(e, 1.0, 1.5 / std::min(r.rx, r.ry) + 0.01) << x << "," << y;
            EXPECT_TRUE(outline.count({2 * r.cx - x, y}) && outline.count({x, 2 * r.cy - y}));
        }
        for (const point& p : {point{r.cx - r.rx, r.cy}, point{r.cx + r.rx, r.cy}, point{r.cx, r.cy - r.ry},
                               point{r.cx, r.cy + r.ry}}) {
            EXPECT_TRUE(outline.count(p)) << p.first << "," << p.second;
        }
        std::set<point> span;
        for (int y = r.cy - r.ry; y <= r.cy + r.ry; ++y) {
            int lo = 320, hi = -1;
            for (const auto& [x, py] : outline) {
                if (py == y) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
            }
            for (int x = lo; x <= hi; ++x) {
                span.insert({x, y});
            }
        }
        clear(0);
        ellipse(static_cast<i16>(r.cx), static_cast<i16>(r.cy), static_cast<i16>(r.rx),
                static_cast<i16>(r.ry), 1, 0, 2, flat);
        EXPECT_EQ(painted_points(), span);
    }
}

TEST_F(shapestest, DegenerateRadii)
{
    struct row {
        const char* name;
        int rx, ry, style;
        std::set<point> expected;
    };
    std::set<point> column;
    for (int y = 95; y <= 105; ++y) {
        column.insert({50, y});
    }
    const row rows[] = {
        {"ry 0 outline", 7, 0, 1, {{50, 100}}}, {"ry 0 filled", 7, 0, 2, {{50, 100}}},
        {"rx 0 outline", 0, 5, 1, column},      {"rx 0 filled", 0, 5, 2, column},
        {"negative ry", 7, -5, 3, {}},          {"both 0", 0, 0, 3, {{50, 100}}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        clear(0);
        ellipse(50, 100, static_cast<i16>(r.rx), static_cast<i16>(r.ry), 4, 4, r.style, flat);
        EXPECT_EQ(painted_points(), r.expected);
        clear(0);
        fillellipse(50, 100, static_cast<i16>(r.rx), static_cast<i16>(r.ry), 4, 4, r.style, flat);
        EXPECT_EQ(painted_points(), r.expected);
    }
}

// Rows off the screen are drawn onto its edge rows; outline points go to
// plot's clamping. fillellipse's clamped span list paints the same pixels.
TEST_F(shapestest, FilledRowsOffTheScreenLandOnItsEdge)
{
    ellipse(50, -5, 10, 20, 3, 0, 2, flat);
    // The widest off-screen row, the one through the centre, is on row 0.
    EXPECT_EQ(at(39, 0), 0);
    EXPECT_EQ(at(40, 0), 3);
    EXPECT_EQ(at(60, 0), 3);
    EXPECT_EQ(at(61, 0), 0);
    EXPECT_EQ(at(50, 15), 3);
    EXPECT_EQ(at(50, 16), 0);

    struct row {
        int cx, cy, rx, ry;
    };
    const row rows[] = {{50, -5, 10, 20},   {160, 100, 50, 40},   {310, 100, 30, 30},
                        {5, 195, 40, 20},   {160, 100, 400, 300}, {-100, 100, 50, 50},
                        {600, 50, 20, 20},  {160, 900, 800, 800}, {160, 100, 20000, 15000},
                        {160, 100, -30, 20}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.cx << "," << r.cy << " " << r.rx << " x " << r.ry);
        const auto cx = static_cast<i16>(r.cx), cy = static_cast<i16>(r.cy);
        const auto rx = static_cast<i16>(r.rx), ry = static_cast<i16>(r.ry);
        clear(0);
        ellipse(cx, cy, rx, ry, 3, 0, 2, flat);
        const auto drawn = snapshot();
        clear(0);
        fillellipse(cx, cy, rx, ry, 3, 0, 2, flat);
        EXPECT_TRUE(showing(drawn));
    }
}

// An ellipse that leaves the screen hands fillspans every clamped pair, the
// repeats included: a dithered fill draws random numbers for each of them.
// Radii 4 x 1 step through (0,1), (1,1), (2,1), (3,1), (4,0); centred on
// column -3, the first four clamp to the same pair.
TEST_F(shapestest, ClippedFillEllipseKeepsEveryPair)
{
    const fillinfo dithered{-1, -1, 0, 0};
    spanlist pairs;
    for (int k = 0; k < 4; ++k) {
        pairs.insert(pairs.end(), {{99, 0, 0}, {101, 0, 0}});
    }
    pairs.insert(pairs.end(), {{100, 0, 1}, {100, 0, 1}});
    setfgd(100);
    setbkg(120);
    gfxstate.seed = 1234;
    fillspans(pairs, static_cast<i16>(pairs.size()), 14, -3, 100, dithered);
    const auto seed = gfxstate.seed;
    const auto painted = snapshot();

    clear(0);
    setfgd(3);
    setbkg(4);
    gfxstate.seed = 1234;
    fillellipse(-3, 100, 4, 1, 100, 120, 2, dithered);
    EXPECT_EQ(gfxstate.seed, seed);
    EXPECT_TRUE(showing(painted));
}

// An ellipse wholly on the screen hands fillspans one pair a row, the
// widest of its steps (the middle row's pair is that row twice), already in
// order; a dithered fill draws random numbers for each span. The rows are
// read off the filled pass of ellipse. Ellipses touching the screen's edges
// are on it; one a pixel further out is clamped instead.
TEST_F(shapestest, OnScreenFillEllipseGivesOnePairARow)
{
    const fillinfo dithered{-1, -1, 0, 0};
    struct row {
        int cx, cy, rx, ry;
    };
    const row rows[] = {{160, 100, 45, 30}, {45, 30, 45, 30}, {274, 169, 45, 30}, {100, 100, 0, 20},
                        {100, 100, 20, 0},  {10, 10, 1, 1},   {159, 99, 159, 99}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.cx << "," << r.cy << " " << r.rx << " x " << r.ry);
        const auto cx = static_cast<i16>(r.cx), cy = static_cast<i16>(r.cy);
        const auto rx = static_cast<i16>(r.rx), ry = static_cast<i16>(r.ry);
        clear(0);
        ellipse(cx, cy, rx, ry, 1, 0, 2, flat);
        spanlist pairs;
        for (int y = r.cy - r.ry; y <= r.cy + r.ry; ++y) {
            int lo = 320, hi = -1;
            for (int x = 0; x < 320; ++x) {
                if (at(x, y) == 1) {
                    lo = std::min(lo, x);
                    hi = x;
                }
            }
            pairs.push_back({static_cast<i16>(y), static_cast<i16>(lo), static_cast<i16>(hi)});
            if (y == r.cy) {
                pairs.push_back(pairs.back());
            }
        }
        clear(0);
        setfgd(100);
        setbkg(120);
        gfxstate.seed = 99;
        fillspans(pairs, static_cast<i16>(pairs.size()), static_cast<i16>(pairs.size()), cx, cy, dithered);
        const auto seed = gfxstate.seed;
        const auto painted = snapshot();
        clear(0);
        gfxstate.seed = 99;
        fillellipse(cx, cy, rx, ry, 100, 120, 2, dithered);
        EXPECT_EQ(gfxstate.seed, seed);
        EXPECT_TRUE(showing(painted));
    }
    // One column further left, the leftmost steps clamp to the same pairs,
    // and each of them paints.
    gfxstate.seed = 99;
    fillellipse(44, 30, 45, 30, 100, 120, 2, dithered);
    const auto clampedseed = gfxstate.seed;
    clear(0);
    gfxstate.seed = 99;
    fillellipse(45, 30, 45, 30, 100, 120, 2, dithered);
    EXPECT_NE(gfxstate.seed, clampedseed);
}

// A flat fill of an ellipse on the screen paints what fillspans paints of its
// pairs (each row's extent in the filled pass of ellipse), over a random
// picture, whatever the caller's write mode, for the flat modes that
// fillspans paints in write mode 0 and for one with a pattern.
TEST_F(shapestest, FlatFillEllipseOnTheScreenPaintsItsPairs)
{
    std::mt19937 rng(21);
    const auto pick = [&](int lo, int hi) {
        return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1));
    };
    std::vector<u8> picture(machine::framebytes);
    for (int n = 0; n < 400; ++n) {
        const auto cx = static_cast<i16>(pick(0, 319)), cy = static_cast<i16>(pick(0, 199));
        // Mostly ellipses inside the screen, some reaching past it.
        const int room = std::min({int{cx}, 319 - cx, int{cy}, 199 - cy});
        const auto rx = static_cast<i16>(n % 5 == 0 ? pick(-200, 200) : pick(-room, room) * 3 / 2);
        const auto ry = static_cast<i16>(n % 5 == 0 ? pick(-5, 150) : pick(0, room));
        const fillinfo ff{0, static_cast<i16>(std::array{0, 4, 9, 2}[n % 4]), 0, 0};
        const auto mode = static_cast<i16>(std::array{0, 3, 8}[n % 3]);
        SCOPED_TRACE(testing::Message()
                     << cx << "," << cy << " " << rx << " x " << ry << " mode " << ff.mode);

        clear(0);
        setwmode(0);
        ellipse(cx, cy, rx, ry, 1, 0, 2, flat);
        spanlist pairs;
        for (int y = 0; y < 200; ++y) {
            int lo = 320, hi = -1;
            for (int x = 0; x < 320; ++x) {
                if (at(x, y) == 1) {
                    lo = std::min(lo, x);
                    hi = x;
                }
            }
            if (hi >= 0) {
                pairs.push_back({static_cast<i16>(y), static_cast<i16>(lo), static_cast<i16>(hi)});
            }
        }
        for (auto& b : picture) {
            b = static_cast<u8>(rng());
        }
        std::copy(picture.begin(), picture.end(), machine::framebuffer());
        setwmode(mode);
        setfgd(77);
        setbkg(5);
        fillspans(pairs, static_cast<i16>(pairs.size()), static_cast<i16>(pairs.size()), cx, cy, ff);
        const auto painted = snapshot();

        std::copy(picture.begin(), picture.end(), machine::framebuffer());
        setfgd(3);
        fillellipse(cx, cy, rx, ry, 77, 5, 2, ff);
        ASSERT_TRUE(showing(painted));
        EXPECT_EQ(getwmode(), mode);
        EXPECT_EQ(getfgd(), 3);
        EXPECT_EQ(getbkg(), 5);
    }
}

// A circle of radius 800 takes terms past 32 bits; it must still be a circle.
TEST_F(shapestest, LargeRadiusKeepsItsShape)
{
    ellipse(160, 900, 800, 800, 5, 0, 2, flat);
    EXPECT_EQ(at(160, 99), 0);
    EXPECT_EQ(at(160, 100), 5);
    // Each row is one run reaching where the circle crosses the row's upper
    // half-pixel edge, cut at the screen's sides.
    for (int y = 100; y < 200; ++y) {
        const double dy = 900.0 - y - 0.5;
        const double half = std::sqrt(800.0 * 800.0 - dy * dy);
        int lo = 320, hi = -1;
        for (int x = 0; x < 320; ++x) {
            if (at(x, y) == 5) {
                lo = std::min(lo, x);
                hi = x;
            }
        }
        EXPECT_NEAR(lo, std::max(0.0, 160 - half), 2) << y;
        EXPECT_NEAR(hi, std::min(319.0, 160 + half), 2) << y;
        EXPECT_EQ(std::count(fb() + 320 * y + lo, fb() + 320 * y + hi + 1, 5), hi - lo + 1) << y;
    }
}

TEST_F(shapestest, RoundRectangleLimitsRadiiAndStoresThemBack)
{
    struct row {
        std::array<i16, 6> in, out; // x0, y0, x1, y1, rx, ry
        int style;
    };
    const row rows[] = {
        {{10, 10, 30, 40, 50, 50}, {10, 10, 30, 40, 10, 15}, 1},
        {{30, 40, 10, 10, 3, 4}, {10, 10, 30, 40, 3, 4}, 2},
        {{-50, 10, 400, 11, 200, 2}, {0, 10, 319, 11, 159, 0}, 3},
        {{10, 10, 30, 40, -4, 50}, {10, 10, 30, 40, -4, 15}, 1},
        {{30, 10, 10, 40, 50, 50}, {10, 10, 30, 40, 10, 15}, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "style " << r.style);
        auto v = r.in;
        roundrectangle(v[0], v[1], v[2], v[3], v[4], v[5], 7, 7, r.style);
        EXPECT_EQ(v, r.out);
    }
}

TEST_F(shapestest, RoundRectangleWithoutRadiiIsARectangle)
{
    for (int style : {1, 2, 3}) {
        SCOPED_TRACE(style);
        clear(0);
        rectangle(20, 30, 60, 70, 8, 9, style);
        const auto plain = snapshot();
        clear(0);
        roundrectangle(20, 30, 60, 70, 0, 0, 8, 9, style);
        EXPECT_TRUE(showing(plain));
    }
}

TEST_F(shapestest, RoundRectangleCorners)
{
    roundrectangle(20, 30, 60, 70, 2, 2, 8, 0, 1);
    // The quarter circles of radius 2 around (22, 32) and its mirrors.
    const std::set<point> corner{{20, 32}, {20, 31}, {21, 30}, {22, 30}};
    for (const auto& [x, y] : corner) {
        EXPECT_EQ(at(x, y), 8) << x << "," << y;
        EXPECT_EQ(at(80 - x, y), 8);
        EXPECT_EQ(at(x, 100 - y), 8);
        EXPECT_EQ(at(80 - x, 100 - y), 8);
    }
    EXPECT_EQ(at(20, 30), 0);
    EXPECT_EQ(at(60, 70), 0);
    EXPECT_EQ(at(40, 30), 8);
    EXPECT_EQ(at(60, 50), 8);
    clear(0);
    roundrectangle(20, 30, 60, 70, 2, 2, 8, 0, 2);
    EXPECT_EQ(at(20, 30), 0);
    EXPECT_EQ(at(21, 30), 8);
    EXPECT_EQ(at(20, 31), 8);
    EXPECT_EQ(at(40, 50), 8);
}

// One table for the passes of all four procedures: fc = 10, bc = 20.
TEST_F(shapestest, StyleChoosesPassesAndColours)
{
    struct shape {
        const char* name;
        std::function<void(int)> draw;
        point edge, inside;
    };
    const shape shapes[] = {
        {"ellipse", [](int s) { ellipse(100, 100, 20, 10, 10, 20, s, flat); }, {120, 100}, {100, 100}},
        {"fillellipse",
         [](int s) { fillellipse(100, 100, 20, 10, 10, 20, s, flat); },
         {120, 100},
         {100, 100}},
        {"roundrectangle",
         [](int s) { roundrectangle(80, 90, 120, 110, 5, 5, 10, 20, s); },
         {100, 90},
         {100, 100}},
        {"fillrectangle",
         [](int s) { fillrectangle(80, 90, 120, 110, 10, 20, s, flat); },
         {100, 90},
         {100, 100}},
    };
    struct row {
        int style, edge, inside; // 0: not drawn
    };
    const row rows[] = {{1, 10, 0},  {2, 10, 10},  {3, 20, 10}, {5, 20, 0}, {6, 20, 20},
                        {7, 10, 20}, {11, 20, 10}, {0, 0, 0},   {4, 0, 0}};
    for (const shape& sh : shapes) {
        for (const row& r : rows) {
            SCOPED_TRACE(testing::Message() << sh.name << " style " << r.style);
            clear(0);
            const auto tones = machine.events("tone").size();
            sh.draw(r.style);
            EXPECT_EQ(at(sh.edge.first, sh.edge.second), r.edge);
            EXPECT_EQ(at(sh.inside.first, sh.inside.second), r.inside);
            EXPECT_EQ(machine.events("tone").size() - tones, r.edge == 0 ? 2u : 0u);
        }
    }
}

TEST_F(shapestest, FillEllipseLeavesTheCallersColours)
{
    const fillinfo fills[] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {0, -1, 0, 1}, {-1, -1, -1, 0}};
    for (const fillinfo& ff : fills) {
        for (int style : {0, 1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "mode " << ff.mode << " style " << style);
            setfgd(3);
            setbkg(4);
            fillellipse(100, 100, 30, 20, 10, 20, style, ff);
            EXPECT_EQ(getfgd(), 3);
            EXPECT_EQ(getbkg(), 4);
        }
    }
}

TEST_F(shapestest, FillEllipseGradientRunsBetweenItsColoursAroundTheCentre)
{
    const fillinfo radial{0, -1, 0, 1};
    fillellipse(100, 100, 40, 30, 120, 100, 2, radial);
    EXPECT_EQ(at(100, 100), 100);
    EXPECT_GT(at(139, 100), at(120, 100));
    EXPECT_EQ(at(61, 100), at(139, 100));
    EXPECT_EQ(at(100, 71), at(100, 129));
    for (const auto& [x, y] : painted_points()) {
        ASSERT_GE(at(x, y), 100);
        ASSERT_LE(at(x, y), 120);
    }
    // Half off the screen: clamped spans still keep the centre and the range.
    clear(0);
    fillellipse(0, 0, 100, 100, 100, 120, 2, radial);
    EXPECT_EQ(at(0, 0), 100);
    EXPECT_EQ(at(100, 0), at(0, 100));
    EXPECT_GT(at(100, 0), at(50, 0));
    EXPECT_EQ(at(101, 0), 0);
    EXPECT_EQ(at(0, 101), 0);
}

TEST_F(shapestest, FillRectangleGradientUsesTheCurrentColours)
{
    setfgd(50);
    setbkg(60);
    i16 x0 = 70, y0 = 40, x1 = 10, y1 = 10;
    fillrectangle(x0, y0, x1, y1, 1, 2, 3, fillinfo{0, -1, 0, 0});
    EXPECT_EQ((std::array<i16, 4>{x0, y0, x1, y1}), (std::array<i16, 4>{10, 10, 70, 40}));
    EXPECT_EQ(at(30, 11), 50);
    EXPECT_EQ(at(30, 39), 60);
    EXPECT_EQ(at(10, 25), 2); // the outline of style 3 in bc
    EXPECT_EQ(getfgd(), 50);
    EXPECT_EQ(getbkg(), 60);
    // A radial gradient is centred on the rectangle's middle.
    clear(0);
    fillrectangle(10, 10, 70, 40, 1, 2, 2, fillinfo{0, -1, 0, 1});
    EXPECT_EQ(at(40, 25), 50);
    EXPECT_EQ(at(10, 10), 60);
}

TEST_F(shapestest, FillRectangleFlatModes)
{
    // Mode 0 paints in the pass colour through the caller's write mode.
    setwmode(3);
    clear(1);
    fillrectangle(0, 0, 9, 9, 6, 0, 2, flat);
    EXPECT_EQ(at(5, 5), 1 ^ 6);
    // A pattern mode goes through fillspans: the start-up checker in fgd and bkg.
    setwmode(0);
    setfgd(11);
    setbkg(12);
    fillrectangle(0, 0, 9, 9, 6, 0, 2, fillinfo{0, 1, 0, 0});
    EXPECT_EQ(at(4, 4), 11);
    EXPECT_EQ(at(4, 5), 12);
    EXPECT_EQ(getwmode(), 0);
}

} // namespace
} // namespace pixola::test
