/*
 * Checks the corners rectangle hands back, the tones it sounds and the pixels it paints. The
 * fixture supplies the screen: clear sets it to one colour, and at and count_not read it back.
 */
#include "pixola/routines/rectangle.h"

#include "pixola/core/gfxstate.h"
#include "tests/support/screen_fixture.h"

#include <array>

namespace pixola::test {
namespace {

using rectangletest = screen_test;

TEST_F(rectangletest, CornersComeBackOrderedAndClamped)
{
    struct row {
        std::array<i16, 4> in, out;
        int style;
        bool drawn;
    };
    const row rows[] = {
        {{400, 10, -5, 20}, {0, 10, 319, 20}, 1, true}, {{10, 150, 20, 100}, {10, 100, 20, 150}, 2, true},
        {{-100, -100, -1, -50}, {0, 0, 0, 0}, 3, true}, {{5, 300, 6, 250}, {5, 199, 6, 199}, 1, true},
        {{330, 9, 20, 1}, {20, 1, 319, 9}, 0, false},   {{330, 9, 20, 1}, {20, 1, 319, 9}, 4, false},
        {{1, 1, 2, 2}, {1, 1, 2, 2}, 8, false}, // bits above 2 are ignored
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "style " << r.style << " x0 " << r.in[0]);
        clear(0);
        // The event log grows over the whole test, so each row counts only its own tones.
        const auto tonesbefore = machine.events("tone").size();
        // rectangle writes the ordered, clamped corners back into its arguments, even when the
        // style draws nothing, so it works on a copy. In {5, 300, 6, 250} both y values are past
        // 199 and become 199.
        auto c = r.in;
        rectangle(c[0], c[1], c[2], c[3], 7, 7, r.style);
        EXPECT_EQ(c, r.out);
        EXPECT_EQ(count_not(0) != 0, r.drawn);
        EXPECT_EQ(machine.events("tone").size() - tonesbefore, r.drawn ? 0u : 2u);
    }
}

TEST_F(rectangletest, BadStyleSoundsLowThenHighTone)
{
    rectangle(0, 0, 10, 10, 1, 2, 4);
    const auto tones = machine.events("tone");
    ASSERT_EQ(tones.size(), 2u);
    // The comma after the number keeps 500 from matching 50.
    EXPECT_NE(tones[0].find("\"hz\":50,"), std::string::npos) << tones[0];
    EXPECT_NE(tones[1].find("\"hz\":2000,"), std::string::npos) << tones[1];
    EXPECT_EQ(count_not(0), 0);
}

// Bit 1 draws the edges, bit 2 fills, and bit 4 swaps the two colours. A single pass uses fc; with
// both passes the fill takes fc and the edges bc.
TEST_F(rectangletest, StyleChoosesPassesAndColours)
{
    struct row {
        int style, edge, inside;
    };
    // fc = 10, bc = 20; 0 = not drawn.
    const row rows[] = {
        {1, 10, 0}, {2, 10, 10}, {3, 20, 10}, {5, 20, 0}, {6, 20, 20}, {7, 10, 20}, {11, 20, 10},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.style);
        clear(0);
        rectangle(30, 40, 34, 43, 10, 20, r.style);
        for (const auto& [x, y] : {std::pair{30, 40}, {34, 43}, {32, 40}, {34, 41}, {30, 42}, {32, 43}}) {
            EXPECT_EQ(at(x, y), r.edge) << x << "," << y;
        }
        EXPECT_EQ(at(31, 41), r.inside);
        EXPECT_EQ(at(33, 42), r.inside);
        // The box is 5 by 4, 20 pixels; without its 3 by 2 inside, 14 remain.
        EXPECT_EQ(count_not(0), r.inside != 0 ? 20 : 14);
    }
}

TEST_F(rectangletest, FillRunsThroughTheWriteMode)
{
    clear(0x0F);
    setwmode(3);
    rectangle(0, 0, 319, 7, 0x3C, 0, 2);
    // 0x0F ^ 0x3C = 0x33.
    EXPECT_EQ(at(0, 0), 0x33);
    EXPECT_EQ(at(319, 7), 0x33);
    EXPECT_EQ(at(0, 8), 0x0F);
    EXPECT_EQ(getwmode(), 3);

    // The corners are written by two edges each: in XOR they come back.
    clear(0);
    // Write mode 3 still holds here, so a corner becomes 9 ^ 9 = 0.
    rectangle(10, 10, 20, 15, 9, 0, 1);
    EXPECT_EQ(at(10, 10), 0);
    EXPECT_EQ(at(20, 15), 0);
    EXPECT_EQ(at(15, 10), 9);
    EXPECT_EQ(at(10, 12), 9);
}

TEST_F(rectangletest, BlackStripInModeZero)
{
    clear(44);
    rectangle(0, 0, 319, 7, 0, 0, 2);
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(at(0, y), y < 8 ? 0 : 44);
        EXPECT_EQ(at(319, y), y < 8 ? 0 : 44);
    }
    // Eight full rows and nothing else: 2,560 pixels.
    EXPECT_EQ(count_not(44), 320 * 8);
}

} // namespace
} // namespace pixola::test
