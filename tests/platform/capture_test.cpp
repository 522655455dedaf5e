#include "platform/helpers/intarray.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"
#include "tests/support/headless_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace pixola {
namespace {

void pattern()
{
    auto* fb = machine::framebuffer();
    for (int i = 0; i < machine::framebytes; ++i) {
        fb[i] = static_cast<std::uint8_t>(i % 251);
    }
}

TEST(Capture, BlockHoldsWidthInBitsHeightAndPackedPixels)
{
    test::headless machine;
    pattern();
    intarray a(200);
    grabimage(0, 0, 16, 16, a, 3);
    EXPECT_EQ(a[3], 136);
    EXPECT_EQ(a[4], 17);
    // 289 pixels: 145 elements, the high byte of the last one not part of the image.
    EXPECT_EQ(static_cast<std::uint16_t>(a[5]), 0 | (1 << 8));
    EXPECT_EQ(a[5 + 144] & 0xFF, (16 * 320 + 16) % 251);
    EXPECT_EQ(a[5 + 145], 0);
    EXPECT_EQ(a[2], 0);
}

TEST(Capture, PastimagePutsTheBlockBack)
{
    test::headless machine;
    pattern();
    intarray a(100);
    grabimage(10, 20, 14, 26, a, 0); // 5 x 7: an odd number of pixels
    std::fill_n(machine::framebuffer(), machine::framebytes, 0);
    pastimage(100, 50, a, 0);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(pointcolour(100 + x, 50 + y), ((20 + y) * 320 + 10 + x) % 251);
        }
    }
    EXPECT_EQ(pointcolour(105, 50), 0);
    EXPECT_EQ(pointcolour(100, 57), 0);
}

TEST(Capture, WildArgumentsStayOnTheScreenAndInTheArray)
{
    test::headless machine;
    pattern();
    std::vector<std::int16_t> store(40, 0x5555);
    std::span<std::int16_t> array(store.data(), 30); // the rest must stay untouched

    grabimage(-50, 300, 3, 190, array, 0); // swapped, clamped to 0..3 x 190..199
    EXPECT_EQ(array[0], 32);
    EXPECT_EQ(array[1], 10);
    grabimage(0, 0, 319, 199, array, 10); // far larger than the array
    EXPECT_EQ(array[10], 2560);
    grabimage(0, 0, 5, 5, array, 29); // no room even for the header
    grabimage(0, 0, 5, 5, array, 1000);
    for (std::size_t i = 30; i < store.size(); ++i) {
        EXPECT_EQ(store[i], 0x5555) << i;
    }

    pastimage(-3, -3, array, 10);   // 320 x 200 block cut short by the array's end
    pastimage(310, 195, array, 10); // hanging off the right and bottom
    pastimage(0, 0, array, 29);
    pastimage(0, 0, array, 5000);
    const auto before =
        std::vector<std::uint8_t>(machine::framebuffer(), machine::framebuffer() + machine::framebytes);
    for (const int far : {INT_MAX, INT_MAX - 5, INT_MIN}) {
        pastimage(far, far, array, 10); // corners near the int range: nothing lands, nothing overflows
    }
    EXPECT_EQ(std::vector<std::uint8_t>(machine::framebuffer(), machine::framebuffer() + machine::framebytes),
              before);
    EXPECT_EQ(pointcolour(-1, 0), -1);
    EXPECT_EQ(pointcolour(0, 200), -1);
    EXPECT_EQ(pointcolour(320, 0), -1);
}

} // namespace
} // namespace pixola
