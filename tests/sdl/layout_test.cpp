// Where the picture sits in the window and how the window's pointer, the
// colour table and a stick map onto the machine's values.
#include "platform/sdl/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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
    EXPECT_EQ(sharp_factors({0, 0, 960, 720}, 25), (point{3, 3}));
    EXPECT_EQ(sharp_factors({240, 0, 1440, 1080}, 25), (point{4, 5}));
    EXPECT_EQ(sharp_factors({0, 0, 321, 241}, 25), (point{1, 1}));
    EXPECT_EQ(sharp_factors({0, 0, 100, 50}, 25), (point{1, 1})); // smaller than the picture
    EXPECT_EQ(sharp_factors({0, 0, 20000, 15000}, 25), (point{25, 25}));
    EXPECT_EQ(sharp_factors({0, 0, 960, 720}, 0), (point{1, 1}));
}

TEST(Pointer, MapsThroughTheViewportAndClampsAtTheBars)
{
    const rect view{240, 0, 1440, 1080}; // 1920 x 1080 window, 4:3
    struct row {
        int wx, wy;
        point want;
    };
    const row rows[] = {
        {240, 0, {0, 0}},    // top-left pixel of the picture
        {239, 500, {0, 92}}, // left bar
        {0, 0, {0, 0}},
        {-50, -50, {0, 0}}, // outside the window
        {-1000000, 1000000, {0, 199}},
        {960, 540, {320, 100}},   // centre
        {1679, 1079, {639, 199}}, // bottom-right pixel of the picture
        {1680, 1079, {639, 199}}, // right bar
        {5000, 5000, {639, 199}},
        {243, 6, {1, 1}}, // 2.25 pixels a unit across, 5.4 down
    };
    for (const row& r : rows) {
        EXPECT_EQ(to_pointer(view, r.wx, r.wy), r.want) << r.wx << ", " << r.wy;
    }
    EXPECT_EQ(to_pointer({}, 10, 10), (point{0, 0})); // no picture yet
}

TEST(Pointer, WarpedPositionMapsBackExactly)
{
    const rect views[] = {
        {0, 0, 640, 200}, {0, 0, 960, 720}, {240, 0, 1440, 1080}, {0, 60, 960, 600}, {3, 7, 701, 523}};
    for (const rect& v : views) {
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 640; ++x) {
                const point at = from_driver(v, x, y);
                ASSERT_EQ(to_pointer(v, at.x, at.y), (point{x, y})) << v.w << " x " << v.h;
            }
        }
    }
    EXPECT_EQ(from_driver({0, 0, 640, 200}, 700, -3), (point{639, 0})); // held to the driver's range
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
        {-32768, joy_max_x, 0},  {32767, joy_max_x, joy_max_x}, {0, joy_max_x, 95},
        {3276, joy_max_x, 95},   {-3276, joy_max_x, 95}, // dead zone
        {-32768, joy_max_y, 0},  {32767, joy_max_y, joy_max_y}, {0, joy_max_y, 60},
        {18022, joy_max_x, 143}, {-18022, joy_max_x, 47}, // half way out of the dead zone
    };
    for (const row& r : rows) {
        EXPECT_EQ(stick_count(r.raw, r.max), r.want) << r.raw;
    }
    int last = -1;
    for (int raw = -32768; raw <= 32767; raw += 97) {
        const int c = stick_count(raw, joy_max_x);
        ASSERT_GE(c, last) << raw;
        last = c;
    }
}

TEST(Pointer, HighDensityOutputsMapWindowPointsThroughTheirScale)
{
    struct row {
        point win, winsize, outsize;
        point drv; // through the 4:3 viewport of the output
    };
    const row rows[] = {
        {{480, 360}, {960, 720}, {960, 720}, {320, 100}},   // scale 1
        {{480, 360}, {960, 720}, {1920, 1440}, {320, 100}}, // scale 2: the same place
        {{0, 0}, {960, 720}, {1920, 1440}, {0, 0}},
        {{959, 719}, {960, 720}, {1920, 1440}, {639, 199}}, // last point: last pixels
        {{959, 719}, {960, 720}, {1440, 1080}, {639, 199}}, // scale 1.5
        {{100, 300}, {960, 540}, {1920, 1080}, {0, 111}},   // in the left bar at scale 2
        {{-3, -3}, {960, 720}, {1920, 1440}, {0, 0}},       // left of and above the window
        {{10, 10}, {0, 0}, {1920, 1440}, {3, 1}},           // no window size yet: points as pixels
    };
    for (const row& r : rows) {
        const point at = to_pixels(r.win, r.winsize, r.outsize);
        EXPECT_EQ(to_pointer(viewport(r.outsize.x, r.outsize.y, true), at.x, at.y), r.drv)
            << r.win.x << "," << r.win.y << " in " << r.winsize.x << " x " << r.winsize.y << " out "
            << r.outsize.x;
    }
}

// The game's own map from counts to the crosshair: columns 2x - 40 and rows
// y / 5 + 160, held to columns 0..303 and rows 161..183.
point aim_for(point counts)
{
    return {std::clamp(2 * counts.x - 40, 0, 303), std::clamp(counts.y / 5 + 160, 161, 183)};
}

TEST(Stick, ARoundStickReachesEveryColumnAndRowAndTheCorners)
{
    struct row {
        int x, y;
        point want;
    };
    const row rows[] = {
        {0, 0, {95, 60}},
        {23170, 23170, {joy_max_x, joy_max_y}}, // the gate's edge at 45 degrees: a corner
        {-23170, -23170, {0, 0}},
        {-23170, 23170, {0, joy_max_y}},
        {32767, 0, {joy_max_x, 60}},
        {32767, 32767, {joy_max_x, joy_max_y}}, // a square gate stays in the square
        {-32768, -32768, {0, 0}},
        {2000, -2000, {95, 60}}, // dead zone on both axes
    };
    for (const row& r : rows) {
        EXPECT_EQ(stick_counts(r.x, r.y), r.want) << r.x << ", " << r.y;
    }
    std::vector<std::vector<bool>> reached(304, std::vector<bool>(184, false));
    for (int y = -32768; y <= 32767; y += 128) {
        for (int x = -32768; x <= 32767; x += 128) {
            if (std::hypot(x, y) > 32767) {
                continue; // a round gate
            }
            const point a = aim_for(stick_counts(x, y));
            reached[static_cast<std::size_t>(a.x)][static_cast<std::size_t>(a.y)] = true;
        }
    }
    for (int col = 0; col <= 303; ++col) {
        if (col % 2 != 0 && col != 303) {
            continue; // 2x - 40 is even; the clamp gives the last column
        }
        for (int r = 161; r <= 183; ++r) {
            ASSERT_TRUE(reached[static_cast<std::size_t>(col)][static_cast<std::size_t>(r)])
                << col << ", " << r;
        }
    }
}

TEST(Stick, AHeldDpadMovesSteadilyAndTheCountStaysWhenLetGo)
{
    struct step {
        std::int64_t at;
        bool low, high;
        int stick;
        int want;
    };
    const step steps[] = {
        {0, false, false, -1, 95},
        {0, false, true, -1, 95},       // pressed: moves from here on
        {100000, false, true, -1, 108}, // 190 counts in 1.5 s
        {200000, false, true, -1, 120},
        {300000, false, false, -1, 133}, // let go: the held time counts, then it stays
        {900000, false, false, -1, 133},
        {1000000, true, false, -1, 133},
        {1100000, true, false, -1, 120},
        {1200000, true, true, -1, 108}, // both: no way to go
        {1300000, false, false, -1, 108},
        {1400000, false, false, 20, 20}, // the stick takes over
        {1500000, true, false, -1, 20},
        {1600000, true, false, -1, 7},
        {1700000, true, false, -1, 0}, // and the end holds it
        {9000000, true, false, -1, 0},
    };
    pad_travel axis(joy_max_x);
    for (const step& s : steps) {
        EXPECT_EQ(axis.update(s.low, s.high, s.stick, s.at), s.want) << s.at;
    }
    // Held, it steps by one or two counts a frame to the end, visiting every
    // row of the ground strip on the way down.
    pad_travel x(joy_max_x), y(joy_max_y);
    std::vector<bool> rows(184, false);
    int lastx = x.update(false, true, -1, 0);
    y.update(false, true, -1, 0);
    for (std::int64_t t = 14285; lastx < joy_max_x; t += 14285) {
        const int cx = x.update(false, true, -1, t);
        ASSERT_GE(cx - lastx, 1) << t;
        ASSERT_LE(cx - lastx, 2) << t;
        lastx = cx;
        rows[static_cast<std::size_t>(aim_for({0, y.update(false, true, -1, t)}).y)] = true;
    }
    for (int r = 172; r <= 183; ++r) {
        EXPECT_TRUE(rows[static_cast<std::size_t>(r)]) << r;
    }
}

} // namespace
} // namespace pixola::sdl
