// The conversion of the frame buffer to the presented rows, with the mouse
// driver's cursor laid over them.
#include "platform/sdl/sdlpicture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace pixola::sdl {
namespace {

constexpr int pitch = 330;                    // wider than a row, as textures often are
constexpr std::uint32_t padding = 0xDEADBEEF; // must survive every conversion

class Conversion : public ::testing::Test {
protected:
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(64000);
    std::array<std::uint32_t, 256> lut{};
    std::vector<std::uint32_t> out = std::vector<std::uint32_t>(200 * pitch, padding);
    std::array<std::uint16_t, 32> masks{};

    void SetUp() override
    {
        for (int i = 0; i < 64000; ++i) {
            pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 320);
        }
        for (int i = 0; i < 256; ++i) {
            lut[i] = 0x01000000u + static_cast<std::uint32_t>(i);
        }
        masks.fill(0xFFFF); // screen kept, cursor clear: an invisible cursor
        for (int r = 16; r < 32; ++r) {
            masks[r] = 0;
        }
    }
    std::uint32_t at(int x, int y) const { return out[y * pitch + x]; }
    std::uint32_t plain(int x, int y) const { return lut[pixels[y * 320 + x]]; }
    void expect_padding() const
    {
        for (int y = 0; y < 200; ++y) {
            for (int x = 320; x < pitch; ++x) {
                ASSERT_EQ(at(x, y), padding) << x << ", " << y;
            }
        }
    }
};

TEST(Palette, SixBitIntensitiesBecomeOpaqueArgb)
{
    std::array<std::uint8_t, 768> dac{};
    dac[15] = 63, dac[16] = 32, dac[17] = 1; // register 5
    dac[765] = dac[766] = dac[767] = 0xFF;   // stray high bits
    std::array<std::uint32_t, 256> argb{};
    build_palette(dac.data(), argb.data());
    EXPECT_EQ(argb[0], 0xFF000000u);
    EXPECT_EQ(argb[5], 0xFFFF8204u);
    EXPECT_EQ(argb[255], 0xFFFFFFFFu);
}

TEST_F(Conversion, HiddenCursorLeavesThePictureAsItIs)
{
    masks[0] = 0; // would show if drawn
    const host::cursorview hidden{false, 100, 100, 0, 0, masks.data()};
    convert(pixels.data(), lut.data(), hidden, out.data(), pitch);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            ASSERT_EQ(at(x, y), plain(x, y)) << x << ", " << y;
        }
    }
    expect_padding();
}

TEST_F(Conversion, CursorAndsTheScreenMaskAndXorsTheCursorMask)
{
    masks[0] = 0x7FFF;                                          // row 0: leftmost pixel cleared
    masks[16] = 0x8001;                                         //        leftmost and rightmost inverted
    masks[15] = 0x0000;                                         // row 15: all cleared, none inverted
    const host::cursorview c{true, 50, 40, 2, 1, masks.data()}; // shape's corner at (48, 39)
    const std::vector<std::uint8_t> before = pixels;
    convert(pixels.data(), lut.data(), c, out.data(), pitch);
    EXPECT_EQ(at(48, 39), lut[15]);                         // 0 ^ 15
    EXPECT_EQ(at(49, 39), plain(49, 39));                   // kept
    EXPECT_EQ(at(63, 39), lut[pixels[39 * 320 + 63] ^ 15]); // kept, inverted
    EXPECT_EQ(at(64, 39), plain(64, 39));                   // right of the shape
    for (int x = 48; x < 64; ++x) {
        EXPECT_EQ(at(x, 54), lut[0]) << x; // row 15 of the shape
    }
    EXPECT_EQ(at(48, 55), plain(48, 55)); // below the shape
    EXPECT_EQ(at(47, 39), plain(47, 39)); // left of it
    EXPECT_EQ(pixels, before);            // the frame buffer is never drawn on
}

TEST_F(Conversion, CursorIsClippedAtEveryEdge)
{
    for (auto& m : masks) {
        m = 0; // every pixel of the shape becomes colour 0
    }
    const host::cursorview corners[] = {
        {true, 0, 0, 15, 15, masks.data()},   // only its bottom-right pixel shows
        {true, 319, 199, 0, 0, masks.data()}, // only its top-left pixel shows
        {true, -100, 300, 0, 0, masks.data()},
        {true, 30000, -30000, 15, 15, masks.data()},
    };
    for (const auto& c : corners) {
        std::fill(out.begin(), out.end(), padding);
        convert(pixels.data(), lut.data(), c, out.data(), pitch);
        expect_padding();
    }
    convert(pixels.data(), lut.data(), corners[0], out.data(), pitch);
    EXPECT_EQ(at(0, 0), lut[0]);
    EXPECT_EQ(at(1, 0), plain(1, 0));
    convert(pixels.data(), lut.data(), corners[1], out.data(), pitch);
    EXPECT_EQ(at(319, 199), lut[0]);
    EXPECT_EQ(at(318, 199), plain(318, 199));
}

// The window's own pass lays the cursor over a copy of the indices: the
// same pixels as the conversion, and the rows it covers, clipped.
TEST_F(Conversion, CursorOverIndicesGivesTheSamePicture)
{
    masks[0] = 0x7FFF;
    masks[16] = 0x8001;
    const host::cursorview cursors[] = {{true, 50, 40, 2, 1, masks.data()},
                                        {true, 0, 195, 15, 0, masks.data()}};
    for (const auto& c : cursors) {
        convert(pixels.data(), lut.data(), c, out.data(), pitch);
        std::vector<std::uint8_t> laid = pixels;
        lay_cursor(laid.data(), c);
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                ASSERT_EQ(at(x, y), lut[laid[y * 320 + x]]) << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(cursor_rows(cursors[0]), (std::pair{39, 55}));
    EXPECT_EQ(cursor_rows(cursors[1]), (std::pair{195, 200}));
    EXPECT_EQ(cursor_rows({false, 50, 40, 0, 0, masks.data()}), (std::pair{0, 0}));
}

} // namespace
} // namespace pixola::sdl
