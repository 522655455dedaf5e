/*
 * Pins the random number generator, the sine table and the scaled sine and cosine to exact values.
 * The generator tests run in order on the seed in gfxstate: each rndint call first advances the
 * seed, then reduces it by the divisor, so adding or dropping a call shifts the results expected
 * after it. The trigonometry tests cover rounding, the reduction of angles and the values kept for
 * the last angle.
 */
#include "coretest.h"

#include "pixola/core/random.h"
#include "tests/support/headless_fixture.h"

#include <array>
#include <bitset>
#include <cmath>
#include <memory>
#include <numbers>

namespace pixola::testing {
namespace {

using Random = CoreTest;

TEST_F(Random, FirstResultsFromStart)
{
    // From seed 0 the first step gives (0 + 38543) * 58889 mod 65536 = 50439, and 50439 mod 256 =
    // 7. The next seed, 64582, gives 70.
    const std::array<i16, 8> want{7, 70, 125, 108, 211, 114, 9, 88};
    for (i16 w : want) {
        EXPECT_EQ(rndint(256), w);
    }
}

TEST_F(Random, ZeroGivesTheRawSeedAsSigned)
{
    EXPECT_EQ(rndint(0), -15097); // seed 50439
    EXPECT_EQ(rndint(0), static_cast<i16>(64582));
    EXPECT_EQ(rndint(0), static_cast<i16>(34685));
}

TEST_F(Random, DivisorIsUnsignedAndOneStillAdvances)
{
    // rndint(1) is always 0 but moves the seed just as rndint(0) would.
    EXPECT_EQ(rndint(1), 0);
    EXPECT_EQ(gfxstate.seed, 50439);
    // As an unsigned divisor -1 is 65535, so 64582 stays whole and reads as -954. Likewise -32768
    // is 32768, which leaves 1917 of 34685.
    EXPECT_EQ(rndint(-1), static_cast<i16>(64582 % 65535));
    EXPECT_EQ(rndint(-32768), static_cast<i16>(34685 % 32768));
    // The product exceeds 32 bits, but unsigned wrapping keeps its low 16 bits right: the seed is
    // 54892 and the result 5.
    EXPECT_EQ(rndint(7), static_cast<i16>((34685u + 38543u) * 58889u % 65536u % 7u));
}

TEST_F(Random, RunsThroughEverySeedBeforeRepeating)
{
    auto seen = std::make_unique<std::bitset<65536>>();
    for (int i = 0; i < 65536; ++i) {
        const u16 s = static_cast<u16>(rndint(0));
        EXPECT_FALSE(seen->test(s)) << "seed " << s << " again after " << i;
        seen->set(s);
    }
    // After 65536 distinct seeds the next step would start the cycle again, so the last one drawn
    // must be the starting 0.
    EXPECT_EQ(gfxstate.seed, 0);
}

TEST_F(Random, SeedTakesTheLowSixteenBitsOfTheTickCount)
{
    test::headless_options o;
    o.clock = 3600; // one hour after midnight: 65543 ticks
    test::headless machine("", o);
    machine.run([] {
        rndseed();
        // 65543 - 65536 = 7.
        EXPECT_EQ(gfxstate.seed, 7);
        EXPECT_EQ(rndint(0), static_cast<i16>((7u + 38543u) * 58889u));
    });
}

TEST(Sintab, StatedRowsAndTheTwoRoundingEdges)
{
    const std::array<std::pair<int, u16>, 12> rows{{{0, 0},
                                                    {1, 1144},
                                                    {30, 32768},
                                                    {36, 38521},
                                                    {45, 46340},
                                                    {60, 56755},
                                                    {89, 65525},
                                                    {90, 65535},
                                                    {144, 38520},
                                                    {150, 32767},
                                                    {180, 0},
                                                    {91, 65525}}};
    for (const auto& [i, v] : rows) {
        EXPECT_EQ(sintab[i], v) << "entry " << i;
    }
    for (int i = 0; i <= 180; ++i) {
        const double exact = std::sin(i * std::numbers::pi / 180) * 65535;
        // The bound is just over one half because entry 144 holds 38520 for about 38520.507. The
        // mirrored entry 36 holds 38521, which is why these pairs are left out of the symmetry
        // check below.
        EXPECT_LT(std::abs(sintab[i] - exact), 0.51) << "entry " << i;
        if (i != 30 && i != 36 && i != 144 && i != 150) {
            EXPECT_EQ(sintab[i], sintab[180 - i]) << "entry " << i;
        }
    }
}

struct trig_case {
    bool sine;
    i16 v, angle, want;
};

TEST_F(Random, ProductsAndAngleReductions)
{
    const trig_case cases[] = {
        {true, 1000, 30, 500},    {false, 1000, 60, 500},     {true, 100, 270, -100},
        {false, 100, 180, -100},  {true, -50, 30, -25},       {true, -50, 210, 25},
        {true, 1000, 360, 0},     {false, 1000, 360, 1000},   {true, 1000, 400, 643}, // as 40 degrees
        {true, 1000, -90, -961},                    // 65446 mod 360 = 286, not 270
        {false, 1000, -90, 276},  {true, 3, 30, 2}, // 1.5 rounds up
        {true, -3, 30, -2},                         // and away from zero when negative
        {true, 32767, 90, 32767}, {false, -32768, 0, -32768}, {true, 1000, 721, 17},
    };
    for (const trig_case& c : cases) {
        const i16 got = c.sine ? mulsin(c.v, c.angle) : mulcos(c.v, c.angle);
        EXPECT_EQ(got, c.want) << (c.sine ? "mulsin(" : "mulcos(") << c.v << ", " << c.angle << ")";
    }
}

TEST_F(Random, FirstCallAtAngleZeroIsNotTakenFromAnEmptyCache)
{
    EXPECT_EQ(mulcos(1234, 0), 1234);
    resetgfxstate();
    // A zeroed cache taken as valid for angle 0 would pass this line, since the sine is 0 anyway;
    // the cosine after it would then come out as 0.
    EXPECT_EQ(mulsin(1234, 0), 0);
    EXPECT_EQ(mulcos(1234, 0), 1234);
}

TEST_F(Random, CacheFollowsTheAngle)
{
    EXPECT_EQ(mulsin(100, 30), 50);
    EXPECT_EQ(mulcos(100, 30), 87);
    EXPECT_EQ(mulsin(100, 60), 87);
    // Going back to 30 must replace the values for 60, or this would still give 87.
    EXPECT_EQ(mulsin(100, 30), 50);
    EXPECT_EQ(mulcos(100, 90), 0);
}

TEST_F(Random, IdentitiesOverEveryValue)
{
    for (int v = -32768; v <= 32767; ++v) {
        const i16 w = static_cast<i16>(v);
        ASSERT_EQ(mulsin(w, 0), 0) << v;
        ASSERT_EQ(mulsin(w, 180), 0) << v;
        if (v != -32768) {
            ASSERT_EQ(mulcos(w, 0), w) << v;
            ASSERT_EQ(mulsin(w, 90), w) << v;
        }
    }
}

} // namespace
} // namespace pixola::testing
