// Where the picture sits in the window and how the window's pointer, the
// colour table and a stick map onto the machine's values.
#include "platform/sdl/layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pixola::sdl {
namespace {

TEST(Viewport, FitsCentredWithBars)
{
    struct row {
        int w, h;
        bool aspect;
        rect want;
    };
    const row rows[] = {
        {960, 720, true, {0, 0, 960, 720}},       // the start window: no bars
        {1920, 1080, true, {240, 0, 1440, 1080}}, // wide: bars left and right
        {1000, 1000, true, {0, 125, 1000, 750}},  // tall: bars above and below
        {321, 241, true, {0, 0, 321, 241}},       // nearly 4:3 rounds to the whole window
        {960, 720, false, {0, 60, 960, 600}},     // square pixels: 8:5
        {1280, 800, false, {0, 0, 1280, 800}},
        {1, 1, true, {0, 0, 1, 1}},
        {0, 720, true, {}},
        {-5, 720, true, {}},
    };
    for (const row& r : rows) {
        EXPECT_EQ(viewport(r.w, r.h, r.aspect), r.want) << r.w << " x " << r.h << " aspect " << r.aspect;
    }
}

TEST(Viewport, SharpFactorsAreWholeMultiplesThatFit)
{
    EXPECT_EQ(sharpfactors({0, 0, 960, 720}, 25), (point{3, 3}));
    EXPECT_EQ(sharpfactors({240, 0, 1440, 1080}, 25), (point{4, 5}));
    EXPECT_EQ(sharpfactors({0, 0, 321, 241}, 25), (point{1, 1}));
    EXPECT_EQ(sharpfactors({0, 0, 100, 50}, 25), (point{1, 1})); // smaller than the picture
    EXPECT_EQ(sharpfactors({0, 0, 20000, 15000}, 25), (point{25, 25}));
    EXPECT_EQ(sharpfactors({0, 0, 960, 720}, 0), (point{1, 1}));
}

TEST(Pointer, MapsThroughTheViewportAndClampsAtTheBars)
{
    const rect view{240, 0, 1440, 1080}; // 1920 x 1080 window, 4:3
    struct row {
        int wx, wy;
        point want;
    };
    const row rows[] = {
        {240, 0, {0, 0}},                   // top-left pixel of the picture
        {239, 500, {0, 92}},                // left bar
        {0, 0, {0, 0}},
        {-50, -50, {0, 0}},                 // outside the window
        {-1000000, 1000000, {0, 199}},
        {960, 540, {320, 100}},             // centre
        {1679, 1079, {639, 199}},           // bottom-right pixel of the picture
        {1680, 1079, {639, 199}},           // right bar
        {5000, 5000, {639, 199}},
        {243, 6, {1, 1}},                   // 2.25 pixels a unit across, 5.4 down
    };
    for (const row& r : rows) {
        EXPECT_EQ(topointer(view, r.wx, r.wy), r.want) << r.wx << ", " << r.wy;
    }
    EXPECT_EQ(topointer({}, 10, 10), (point{0, 0})); // no picture yet
}

TEST(Pointer, WarpedPositionMapsBackExactly)
{
    const rect views[] = {{0, 0, 640, 200}, {0, 0, 960, 720}, {240, 0, 1440, 1080}, {0, 60, 960, 600},
                          {3, 7, 701, 523}};
    for (const rect& v : views) {
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 640; ++x) {
                const point at = fromdriver(v, x, y);
                ASSERT_EQ(topointer(v, at.x, at.y), (point{x, y})) << v.w << " x " << v.h;
            }
        }
    }
    EXPECT_EQ(fromdriver({0, 0, 640, 200}, 700, -3), (point{639, 0})); // held to the driver's range
}

TEST(Colours, SixBitsWidenEvenlyToEight)
{
    EXPECT_EQ(widen(0), 0);
    EXPECT_EQ(widen(1), 4);
    EXPECT_EQ(widen(31), 125);
    EXPECT_EQ(widen(32), 130);
    EXPECT_EQ(widen(62), 251);
    EXPECT_EQ(widen(63), 255);
    for (int v = 0; v < 64; ++v) {
        const auto w = widen(static_cast<std::uint8_t>(v));
        EXPECT_LE(std::abs(w - v * 255.0 / 63.0), 1.0) << v;
        if (v > 0) {
            EXPECT_GT(w, widen(static_cast<std::uint8_t>(v - 1))) << v;
        }
        EXPECT_EQ(widen(static_cast<std::uint8_t>(v | 0xC0)), w) << "high bits ignored";
    }
}

TEST(Stick, CountsSpanThePortAndRestInTheMiddle)
{
    struct row {
        int raw, max, want;
    };
    const row rows[] = {
        {-32768, joymaxx, 0}, {32767, joymaxx, joymaxx}, {0, joymaxx, 95},
        {3276, joymaxx, 95},  {-3276, joymaxx, 95},     // dead zone
        {-32768, joymaxy, 0}, {32767, joymaxy, joymaxy}, {0, joymaxy, 60},
        {18022, joymaxx, 143}, {-18022, joymaxx, 47},  // half way out of the dead zone
    };
    for (const row& r : rows) {
        EXPECT_EQ(stickcount(r.raw, r.max), r.want) << r.raw;
    }
    int last = -1;
    for (int raw = -32768; raw <= 32767; raw += 97) {
        const int c = stickcount(raw, joymaxx);
        ASSERT_GE(c, last) << raw;
        last = c;
    }
}

} // namespace
} // namespace pixola::sdl
