/*
 * Runs the airbrush on a headless machine with a scripted mouse and checks the screen against a
 * separate model fed the same random numbers. The tool does not report how many tries it made, so
 * spray draws three more numbers once it returns, and taken replays the seed until it meets them.
 * Half of the count found is the number of tries, which model then repeats to draw the expected
 * frame. All of these share one random generator, so each replay seeds it again and must wait
 * until the run is over.
 */
#include "pixola/tools/airbrush.h"

#include "pixola/core/font.h"
#include "pixola/core/gfxstate.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"
#include "tests/support/headless_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pixola {
namespace {

using test::headless;

// The spray's disc, row v and column u as the tool counts them: the pixel
// it stands for is (x + 8 - u, y + 8 - v) for the pointer at (x, y).
constexpr std::array<const char*, 16> disc = {
    ".....#####......", "...#########....", "..###########...", ".#############..",
    ".#############..", "###############.", "###############.", "###############.",
    "###############.", "###############.", ".#############..", ".#############..",
    "..###########...", "...#########....", ".....#####......", "................",
};

// No colour list in these tests holds this value, so a pixel that still has it was not sprayed.
constexpr u8 ground = 0x55;

using screen = std::vector<u8>;

struct press {
    int x, y;
};

// What the spray should leave: presses[k] took tries[k] tries, in order,
// from the random numbers of seed.
screen model(double seed, const std::vector<press>& presses, const std::vector<int>& tries,
             const std::vector<int>& colours)
{
    // The generator is seeded once, so later presses go on with the same run of numbers, while the
    // colour list starts again at each press. A miss uses up two numbers but no colour. With the
    // pointer at (160, 100), u = 0 and v = 5 hit the disc and paint (168, 103). Pixels off the
    // screen are moved to its edge, not dropped: at (0, 0), u = 14 and v = 7 give (-6, 1), painted
    // at (0, 1).
    screen s(machine::framebytes, ground);
    seedrandom(seed);
    for (std::size_t k = 0; k < presses.size(); ++k) {
        std::size_t next = 0;
        for (int t = 0; t < tries[k]; ++t) {
            const auto u = static_cast<int>(std::lround(15 * randomunit()));
            const auto v = static_cast<int>(std::lround(15 * randomunit()));
            if (disc[static_cast<std::size_t>(v)][u] != '#') {
                continue;
            }
            const int px = std::clamp(presses[k].x + 8 - u, 0, 319);
            const int py = std::clamp(presses[k].y + 8 - v, 0, 199);
            s[static_cast<std::size_t>(320 * py + px)] = static_cast<u8>(colours[next]);
            next = (next + 1) % colours.size();
        }
    }
    return s;
}

// The status is empty unless the host ended the run, and values stays at -1 when the count could
// not be found.
struct sprayed {
    std::optional<int> status;
    screen after;
    int values = -1; // random numbers the tool took
    i16 wmode = -1;
    std::array<i16, 3> font{}; // font and magnifications after
};

// How far the run of random numbers from seed had gone when `following`
// came next.
int taken(double seed, const std::array<float, 3>& following)
{
    // The same seed gives the same floats, so exact comparison works. If the tool took 8 numbers,
    // the three after it are the 9th to 11th, and the match comes at n = 11, giving 8. Three in a
    // row are compared because a single value could well turn up earlier by chance.
    seedrandom(seed);
    std::vector<float> run;
    for (int i = 0; i < 100000; ++i) {
        run.push_back(randomunit());
        const auto n = run.size();
        if (n >= 3 && std::equal(following.begin(), following.end(), run.end() - 3)) {
            return static_cast<int>(n) - 3;
        }
    }
    return -1;
}

// Called in write mode wmode with font 4 at 2 x 3 selected.
sprayed spray(i16 fgd, i16 bkg, i16 colouring, const std::string& script, double seed = 1234, i16 wmode = 3)
{
    sprayed s;
    headless machine(script);
    std::array<float, 3> following{};
    s.status = machine.run([&] {
        setgraphics();
        std::fill_n(machine::framebuffer(), machine::framebytes, ground);
        setfgd(fgd);
        setbkg(bkg);
        setwmode(wmode);
        setfont(4, 2, 3);
        // Seeding comes right before the tool and the three extra draws follow within the same
        // run, so that what lies between is the tool's own use of the generator.
        seedrandom(seed);
        airbrush(colouring);
        s.wmode = getwmode();
        getfont(s.font[0], s.font[1], s.font[2]);
        for (float& f : following) {
            f = randomunit();
        }
    });
    s.after.assign(machine::framebuffer(), machine::framebuffer() + machine::framebytes);
    s.values = taken(seed, following);
    return s;
}

// An end_with of 3 presses both buttons, which ends the tool; 0 only lets go, so that a script can
// carry on with another press.
std::string hold(int x, int y, int ms, int end_with)
{
    return "wait 20\nmouse " + std::to_string(x) + " " + std::to_string(y) + "\nbuttons 1\nwait " +
           std::to_string(ms) + "\nbuttons " + std::to_string(end_with) + "\n";
}

TEST(Airbrush, SpraysTheDiscInTheListsColoursInTurn)
{
    struct row {
        i16 fgd, bkg, colouring;
        int x, y;
        std::vector<int> colours;
    };
    const std::vector<int> band = {20, 21, 22, 23};
    // The rows cover a foreground above the background, equal colours (100 pairs with 101, but 255
    // with 254), a colouring that uses the foreground alone, and the corners and edges where
    // pixels are clamped.
    const row rows[] = {
        {20, 23, 0, 160, 100, band},       {23, 20, 5, 160, 100, band}, {100, 100, 0, 50, 50, {100, 101}},
        {255, 255, 0, 50, 50, {254, 255}}, {40, 200, 1, 100, 60, {40}}, {20, 23, 0, 0, 0, band},
        {20, 23, 0, 319, 199, band},       {20, 23, 0, 319, 0, band},   {20, 23, 0, 0, 199, band},
        {20, 23, 0, 3, 196, band},
    };
    double seed = 1000;
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << r.fgd << "/" << r.bkg << " colouring " << r.colouring << " at " << r.x << "," << r.y);
        // A seed of its own for each row, so that the rows together try every
        // cell of the disc.
        ++seed;
        const sprayed s = spray(r.fgd, r.bkg, r.colouring, hold(r.x, r.y, 1000, 3), seed);
        ASSERT_FALSE(s.status);
        ASSERT_GT(s.values, 0);
        ASSERT_EQ(s.values % 8, 0) << "four tries of two numbers a reading";
        EXPECT_EQ(s.after, model(seed, {{r.x, r.y}}, {s.values / 2}, r.colours));
        EXPECT_EQ(s.wmode, 3);
        std::set<int> seen;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                const u8 c = s.after[static_cast<std::size_t>(320 * y + x)];
                if (c == ground) {
                    continue;
                }
                seen.insert(c);
                // The disc's marked cells have u and v from 0 to 14, so hits reach from 6 pixels
                // before the pointer to 8 past it. Clamping only pulls a pixel closer to the
                // pointer.
                EXPECT_TRUE(x >= r.x - 6 && x <= r.x + 8 && y >= r.y - 6 && y <= r.y + 8) << x << "," << y;
            }
        }
        EXPECT_EQ(seen, std::set<int>(r.colours.begin(), r.colours.end()));
    }
}

TEST(Airbrush, SpraysPlainPixelsWhateverTheCallersModeAndPutsItBack)
{
    for (i16 mode = 0; mode <= 7; ++mode) {
        SCOPED_TRACE(mode);
        // The model knows nothing of write modes, so all eight modes must leave the very same
        // picture from this seed.
        const sprayed s = spray(20, 23, 0, hold(160, 100, 300, 3), 77, mode);
        ASSERT_FALSE(s.status);
        EXPECT_EQ(s.after, model(77, {{160, 100}}, {s.values / 2}, {20, 21, 22, 23}));
        EXPECT_EQ(s.wmode, mode);
        EXPECT_EQ(s.font, (std::array<i16, 3>{4, 2, 3}));
    }
}

TEST(Airbrush, OneReadingAFrameWhileTheButtonIsHeld)
{
    // The button is let go 50 ms before both buttons end the tool. Half a second should give 35
    // readings; if it went on spraying after the release, three or so more would push the count
    // past the upper limit.
    const sprayed s = spray(20, 23, 0, hold(160, 100, 500, 0) + "wait 50\nbuttons 3\n");
    ASSERT_FALSE(s.status);
    // 70 frames a second for half a second.
    EXPECT_GE(s.values / 8, 33);
    EXPECT_LE(s.values / 8, 37);
}

TEST(Airbrush, EachPressStartsTheListAgain)
{
    const std::string script =
        hold(100, 100, 100, 0) + "wait 50\nmouse 200 120\nbuttons 1\nwait 100\nbuttons 3\n";
    const sprayed s = spray(20, 23, 0, script);
    ASSERT_FALSE(s.status);
    ASSERT_EQ(s.values % 8, 0);
    const int total = s.values / 2;
    int matches = 0;
    // Only the total number of tries is known, not where the second press began, so every split is
    // tried in steps of one reading, four tries, with at least one reading for each press. Exactly
    // one split may reproduce the screen.
    for (int first = 4; first < total; first += 4) {
        matches += s.after == model(1234, {{100, 100}, {200, 120}}, {first, total - first}, {20, 21, 22, 23})
                       ? 1
                       : 0;
    }
    EXPECT_EQ(matches, 1);
}

TEST(Airbrush, OtherButtonsDoNothingAndBothEnd)
{
    const std::string script =
        "wait 20\nmouse 100 100\nbuttons 2\nwait 200\nbuttons 4\nwait 100\nbuttons 0\nwait 20\n";
    const sprayed s = spray(20, 23, 0, script + "buttons 3\n");
    ASSERT_FALSE(s.status);
    // Zero means the three numbers drawn after the tool were the first three of the seed, so the
    // middle and right buttons alone caused no tries.
    EXPECT_EQ(s.values, 0);
    EXPECT_EQ(std::count(s.after.begin(), s.after.end(), ground), machine::framebytes);
    EXPECT_EQ(s.wmode, 3);
}

// As the other tools: no press could ever come, so it returns at once,
// before it takes a random number or changes the write mode.
TEST(Airbrush, WithoutAMouseDriverReturnsAtOnce)
{
    headless machine("", {.mouse = false});
    sprayed s;
    s.status = machine.run([&] {
        setwmode(3);
        seedrandom(1234);
        // Taking the first number and seeding again lets the check after the call show that the
        // tool drew none: had it taken any, the next number would be a later one.
        const float first = randomunit();
        seedrandom(1234);
        airbrush(0);
        s.wmode = getwmode();
        EXPECT_EQ(randomunit(), first);
    });
    EXPECT_FALSE(s.status);
    // The clock has not moved, so the tool did not wait for even one frame.
    EXPECT_EQ(machine.nowus(), 0);
    EXPECT_EQ(s.wmode, 3);
}

} // namespace
} // namespace pixola
