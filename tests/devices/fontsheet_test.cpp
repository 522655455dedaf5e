// Draws all 256 glyphs of font 0 through gchar at 2 x 2 and writes them as
// a 16 x 16 grid to font0.png in the build directory, for looking at.
#include "pixola/core/font.h"
#include "pixola/core/gfxstate.h"
#include "platform/helpers/charset.h"
#include "platform/services/machine.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

namespace pixola {
namespace {

constexpr int cell = 16;        // one glyph at 2 x 2
constexpr int side = 16 * cell; // the sheet is square
constexpr u8 ink = 1, paper0 = 2, paper1 = 3;

// The screen holds eight rows of cells at a time, so the sheet is drawn in
// two halves of 128 codes.
std::vector<u8> draw_sheet()
{
    resetgfxstate();
    setfont(0, 2, 2);
    setfgd(ink);
    std::vector<u8> sheet(side * side);
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i < 128; ++i) {
            const int code = 128 * half + i;
            const int col = code % 16, row = code / 16;
            setbkg((col + row) % 2 ? paper1 : paper0); // a checker shows each cell's extent
            gchar(static_cast<i16>(cell * col), static_cast<i16>(cell * (row - 8 * half)),
                  static_cast<i16>(code));
        }
        const u8* fb = machine::framebuffer();
        for (int y = 0; y < side / 2; ++y) {
            std::copy_n(fb + machine::screenwidth * y, side, sheet.begin() + side * (y + side / 2 * half));
        }
    }
    resetgfxstate();
    return sheet;
}

bool write_png(const std::string& file, const std::vector<u8>& sheet)
{
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const u8 colours[4][3] = {{0, 0, 0}, {255, 255, 255}, {24, 24, 72}, {40, 40, 104}};
    std::vector<u8> line(3 * side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const u8* c = colours[sheet[side * y + x] & 3];
            std::copy_n(c, 3, line.begin() + 3 * x);
        }
        png_write_row(png, line.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0;
}

TEST(FontSheet, EveryGlyphDrawnAtTwoByTwo)
{
    const std::vector<u8> sheet = draw_sheet();
    int wrong = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int code = 16 * (y / cell) + x / cell;
            const int gx = x % cell / 2, gy = y % cell / 2;
            const bool on = (charset_8x8[code][gy] >> (7 - gx)) & 1;
            wrong += (sheet[side * y + x] == ink) != on;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(write_png(std::string(PIXOLA_BINARY_DIR) + "/font0.png", sheet));
}

} // namespace
} // namespace pixola
