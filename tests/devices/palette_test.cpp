/*
 * Exercises the 256 colour registers, each three intensities of 0 to 63, on the headless machine.
 * Tests write through setrgb, setpal or greypal and read back through the two helpers, one
 * register or the whole 768-byte table at a time.
 */
#include "pixola/devices/palette.h"
#include "platform/services/machine.h"
#include "tests/support/headless_fixture.h"

#include <gtest/gtest.h>

#include <array>

namespace pixola {
namespace {

using test::headless;

std::array<i16, 3> rgb(i16 index)
{
    // No register can hold -1, so a component that getrgb skipped would stand out.
    i16 r = -1, g = -1, b = -1;
    getrgb(index, r, g, b);
    return {r, g, b};
}

palstring table()
{
    // The string must have its full length beforehand, as getpal leaves one of another size
    // untouched.
    palstring p(palbytes, '\0');
    getpal(p);
    return p;
}

TEST(Palette, RegisterIndexAndIntensitiesAreReduced)
{
    headless machine;
    machine.run([] {
        // Intensities wrap at 64 and are not clamped: 70 becomes 6, 64 becomes 0 and -1 becomes
        // 63.
        setrgb(5, 70, 64, -1);
        EXPECT_EQ(rgb(5), (std::array<i16, 3>{6, 0, 63}));
        setrgb(44, 1, 2, 3);
        // 300 - 256 = 44, so this reads the register just written.
        EXPECT_EQ(rgb(300), (std::array<i16, 3>{1, 2, 3}));
        setrgb(-212, 4, 5, 6); // -212 AND 255 = 44
        EXPECT_EQ(rgb(44), (std::array<i16, 3>{4, 5, 6}));
    });
}

TEST(Palette, OnlyA768ByteStringIsAPalette)
{
    headless machine;
    machine.run([] {
        const palstring before = table();
        // Empty, one byte short and one byte long.
        for (std::size_t n : {0u, 767u, 769u}) {
            palstring p(n, '\x41');
            getpal(p);
            EXPECT_EQ(p, palstring(n, '\x41')) << n;
            setpal(p);
            EXPECT_EQ(table(), before) << n;
        }
        palstring p(palbytes, '\xFF');
        getpal(p);
        EXPECT_EQ(p, before); // every byte replaced: no register holds FF
    });
}

TEST(Palette, SetpalKeepsTheLowSixBits)
{
    headless machine;
    machine.run([] {
        // 65 is 64 + 1, so only the 1 survives.
        setpal(palstring(palbytes, static_cast<char>(65)));
        for (int i : {0, 1, 128, 255}) {
            EXPECT_EQ(rgb(static_cast<i16>(i)), (std::array<i16, 3>{1, 1, 1})) << i;
        }
        setrgb(9, 10, 20, 30);
        palstring saved = table();
        setrgb(9, 0, 0, 0);
        setpal(saved);
        EXPECT_EQ(rgb(9), (std::array<i16, 3>{10, 20, 30}));
    });
}

TEST(Palette, SetpalWritesAtTheStartOfTheNextRetrace)
{
    headless machine;
    machine.run([&] {
        // The empty string changes no colour, yet setpal still waits out the frame for it.
        for (const palstring& p : {palstring(), palstring(palbytes, '\x07')}) {
            // From the very start of one retrace the wait lasts a whole frame:
            // being in retrace already does not count.
            machine::waitretrace();
            const auto start = machine.nowus();
            setpal(p);
            const auto spent = machine.nowus() - start;
            // One frame at 70 Hz is about 14,286 us.
            EXPECT_NEAR(static_cast<double>(spent), 1e6 / 70, 2.0);
            EXPECT_TRUE(machine::inretrace());
        }
    });
}

TEST(Palette, GreyIsTheWeightedSumRounded)
{
    struct row {
        i16 r, g, b, grey;
    };
    // With weights 0.30, 0.59 and 0.11, the colour 10, 20, 30 gives 3 + 11.8 + 3.3 = 18.1, stored
    // as 18. The weights add up to 1, so full white stays 63.
    const row rows[] = {
        {63, 0, 0, 19}, {0, 63, 0, 37},   {0, 0, 63, 7}, {63, 63, 63, 63}, {5, 0, 0, 2}, // 1.5 rounds up
        {1, 1, 0, 1},   {10, 20, 30, 18}, {0, 0, 4, 0},
    };
    headless machine;
    machine.run([&] {
        for (int i = 0; i < 8; ++i) {
            setrgb(static_cast<i16>(i), rows[i].r, rows[i].g, rows[i].b);
        }
        greypal();
        for (int i = 0; i < 8; ++i) {
            const i16 w = rows[i].grey;
            EXPECT_EQ(rgb(static_cast<i16>(i)), (std::array<i16, 3>{w, w, w})) << i;
        }
    });
}

} // namespace
} // namespace pixola
