/*
 * Draws small generated images with stretchimage and reads the screen back pixel by pixel to pin
 * down which image pixel lands where. make_image builds the block in the layout stretchimage
 * takes, with colours that encode the column, the row or both, so a colour read from the screen
 * names its source pixel. The tests then compare those colours with listed indexes or with a 16.16
 * fixed-point step worked out again here. Where painted area matters, the screen is first cleared
 * to 0 and count_not(0) gives the number of pixels drawn, which also catches drawing outside the
 * target.
 */
#include "pixola/routines/stretch.h"

#include "pixola/core/gfxstate.h"
#include "tests/support/screen_fixture.h"

#include <array>
#include <functional>
#include <vector>

namespace pixola::test {
namespace {

using stretchtest = screen_test;

// An imageblock of w x h pixels, pixel (i, r) coloured colour(i, r).
std::vector<i16> make_image(int w, int h, const std::function<int(int, int)>& colour)
{
    // Two header elements, then two pixels to an element, rounded up for an odd count: 7 x 5 is 35
    // pixels, so 18 elements after the header.
    std::vector<i16> block(2 + static_cast<std::size_t>(w * h + 1) / 2, 0);
    // The width is stored in bits at 8 per pixel, so 4 pixels give 32; the height is stored in
    // rows.
    block[0] = static_cast<i16>(8 * w);
    block[1] = static_cast<i16>(h);
    for (int p = 0; p < w * h; ++p) {
        const int c = colour(p % w, p / w) & 255;
        auto& cell = block[2 + static_cast<std::size_t>(p / 2)];
        // Even pixels go in the low byte and odd ones in the high byte: colours 5 and 6 become
        // 0x0605. Pixels run on without padding between rows, so with an odd width a row can start
        // in a high byte.
        cell = static_cast<i16>(p % 2 == 0 ? (cell & 0xFF00) | c : (cell & 0x00FF) | (c << 8));
    }
    return block;
}

std::vector<int> up_to(int n, int step)
{
    std::vector<int> v;
    for (int k = 0; k < n; ++k) {
        v.push_back(k * step);
    }
    return v;
}

std::vector<int> doubled(int n)
{
    std::vector<int> v;
    for (int k = 0; k < n; ++k) {
        v.insert(v.end(), {k, k});
    }
    return v;
}

// Which image column shows in every target column and which image row in
// every target row, read back from an image coloured by column and one
// coloured by row.
TEST_F(stretchtest, SamplesTheStatedColumnsAndRows)
{
    struct row {
        const char* name;
        int iw, ih;
        std::array<i16, 4> corners;
        std::vector<int> columns, rows;
    };
    // The expected indexes follow the truncated step: 10 columns into 3 give 10 * 65536 / 3 =
    // 218453, and 0, 1 and 2 steps shifted right by 16 are columns 0, 3 and 6.
    const row rows[] = {
        {"16 x 16 into 32 x 32", 16, 16, {40, 50, 71, 81}, doubled(16), doubled(16)},
        {"32 x 32 into 16 x 16", 32, 32, {0, 0, 15, 15}, up_to(16, 2), up_to(16, 2)},
        {"10 wide into 3", 10, 1, {100, 100, 102, 100}, {0, 3, 6}, {0}},
        {"1 x 1 target", 20, 20, {319, 199, 319, 199}, {0}, {0}},
        {"corners in reverse", 16, 16, {71, 81, 40, 50}, doubled(16), doubled(16)},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto bycolumn = make_image(r.iw, r.ih, [](int i, int) { return i + 1; });
        const auto byrow = make_image(r.iw, r.ih, [](int, int j) { return j + 1; });
        // A copy, because stretchimage writes the ordered corners back; the reversed row holds 40,
        // 50, 71, 81 after the first call, and the code below relies on that order.
        auto c = r.corners;
        clear(0);
        stretchimage(c[0], c[1], c[2], c[3], bycolumn);
        const int x0 = c[0], y0 = c[1];
        ASSERT_EQ(c[2] - x0 + 1, static_cast<int>(r.columns.size()));
        ASSERT_EQ(c[3] - y0 + 1, static_cast<int>(r.rows.size()));
        for (std::size_t k = 0; k < r.columns.size(); ++k) {
            EXPECT_EQ(at(x0 + static_cast<int>(k), y0) - 1, r.columns[k]) << "column " << k;
        }
        const int painted = static_cast<int>(r.columns.size() * r.rows.size());
        // Image colours start at 1, so each painted pixel differs from the cleared 0 and the count
        // must equal the target's area.
        EXPECT_EQ(count_not(0), painted);
        stretchimage(c[0], c[1], c[2], c[3], byrow);
        for (std::size_t j = 0; j < r.rows.size(); ++j) {
            // Rows are read down the right edge, while the columns above were read along the top
            // edge.
            EXPECT_EQ(at(c[2], y0 + static_cast<int>(j)) - 1, r.rows[j]) << "row " << j;
        }
    }
}

TEST_F(stretchtest, CornersComeBackInOrderAndDrawTheSamePicture)
{
    // With i below 7 the colours differ for all 35 pixels, so a mirrored or shifted picture could
    // not pass as the same one.
    const auto image = make_image(7, 5, [](int i, int j) { return 10 * j + i + 1; });
    i16 a = 50, b = 60, c = 10, d = 20;
    stretchimage(a, b, c, d, image);
    EXPECT_EQ((std::array<i16, 4>{a, b, c, d}), (std::array<i16, 4>{10, 20, 50, 60}));
    const auto reversed = snapshot();
    clear(0);
    i16 e = 10, f = 20, g = 50, h = 60;
    stretchimage(e, f, g, h, image);
    EXPECT_TRUE(showing(reversed));
}

TEST_F(stretchtest, IgnoresTheWriteMode)
{
    const auto image = make_image(4, 4, [](int i, int j) { return 4 * j + i; });
    // Over 0xFF, combining by or or xor would change the image's colours 0 to 15, and pixel (0, 0)
    // shows that colour 0 is drawn too.
    clear(0xFF);
    setwmode(3);
    i16 x0 = 0, y0 = 0, x1 = 3, y1 = 3;
    stretchimage(x0, y0, x1, y1, image);
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(at(i, j), 4 * j + i);
        }
    }
}

// The part of a rectangle off the screen is cut, not wrapped into the next
// row; the visible part keeps the steps of the whole rectangle.
TEST_F(stretchtest, CutsRowsAndColumnsOffTheScreen)
{
    // Colours stay within 1 to 250: they fit a byte and never equal the cleared 0.
    const auto bycolumn = make_image(16, 16, [](int i, int j) { return (16 * j + i) % 250 + 1; });
    struct row {
        const char* name;
        std::array<i16, 4> corners;
        // A right smaller than left means nothing is visible, so the pixel loops do not run and
        // the expected count is 0.
        int left, top, right, bottom; // the visible part
    };
    const row rows[] = {
        {"bottom right", {300, 190, 339, 209}, 300, 190, 319, 199},
        {"top left", {-40, -20, 9, 9}, 0, 0, 9, 9},
        {"whole screen and more", {-100, -100, 419, 299}, 0, 0, 319, 199},
        // Rows that repeat the row above are copies of it; the first one on
        // the screen repeats a row above it that was never drawn.
        {"the whole screen", {0, 0, 319, 199}, 0, 0, 319, 199},
        {"a row above the screen", {0, -1, 319, 198}, 0, 0, 319, 198},
        {"one row per image row", {0, 0, 319, 15}, 0, 0, 319, 15},
        {"wider than 16 bits can say", {-32768, 0, 32767, 10}, 0, 0, 319, 10},
        {"right of the screen", {320, 0, 400, 50}, 1, 1, 0, 0},
        {"below the screen", {0, 200, 50, 300}, 1, 1, 0, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        clear(0);
        auto c = r.corners;
        stretchimage(c[0], c[1], c[2], c[3], bycolumn);
        const long long w = c[2] - c[0] + 1, h = c[3] - c[1] + 1;
        const long long sx = 16 * 65536 / w, sy = 16 * 65536 / h;
        for (int y = r.top; y <= r.bottom; ++y) {
            for (int x = r.left; x <= r.right; ++x) {
                // Steps count from the rectangle's own corner, even off the screen. For the top
                // left row w is 50 and sx is 20971, so screen column 0 is 40 steps in and shows
                // image column 12.
                const long long ix = (x - c[0]) * sx >> 16, iy = (y - c[1]) * sy >> 16;
                ASSERT_EQ(at(x, y), (16 * iy + ix) % 250 + 1) << x << "," << y;
            }
        }
        const int visible = r.right < r.left ? 0 : (r.right - r.left + 1) * (r.bottom - r.top + 1);
        EXPECT_EQ(count_not(0), visible);
    }
}

TEST_F(stretchtest, EmptyOrShortImages)
{
    struct row {
        const char* name;
        std::vector<i16> image;
        int painted;
    };
    auto tiny = make_image(4, 4, [](int, int) { return 9; });
    tiny.resize(4); // claims 4 x 4 but holds only its first row
    // The unusable headers carry non-zero pixels, so anything drawn from them would be counted. In
    // the last row only the first image row has data, and it fills 8 x 2 target pixels.
    const row rows[] = {
        {"no elements", {}, 0},
        {"only a width", {32}, 0},
        {"width 0", {0, 5, 0x0909, 0x0909}, 0},
        {"width under 8 bits", {7, 5, 0x0909, 0x0909}, 0},
        {"height 0", {32, 0, 0x0909, 0x0909}, 0},
        {"negative height", {32, -3, 0x0909, 0x0909}, 0},
        {"pixels missing read as 0", tiny, 8 * 2},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        clear(0);
        i16 x0 = 0, y0 = 0, x1 = 7, y1 = 7; // 2 x 2 blocks for the short image
        stretchimage(x0, y0, x1, y1, r.image);
        EXPECT_EQ(count_not(0), r.painted);
    }
}

} // namespace
} // namespace pixola::test
