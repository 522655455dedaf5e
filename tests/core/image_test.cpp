/*
 * Checks how putimage crops, clamps and combines an imageblock with the screen, and how
 * getimgpixel reads one. The images come from block, mostly coloured by ramp, and shows compares
 * the whole screen with the part of a ramp image that should be visible. Several tests then spoil
 * the header or cut the storage short, because the size in the header and the number of elements
 * present are separate limits. Since shows expects 0 outside the image, the screen must be clear
 * before each draw it checks.
 */
#include "coretest.h"

#include "pixola/core/image.h"
#include "platform/helpers/intarray.h"

#include <vector>

namespace pixola::testing {
namespace {

using Images = CoreTest;

// A w x h imageblock whose pixel (i, r) is colour(i, r), in an array that
// holds exactly its 2 + (w * h + 1) / 2 elements.
template <typename F>
intarray block(int w, int h, F colour)
{
    // The constructor takes the highest index, not the count. A 40 x 30 image has 1200 pixels in
    // 600 elements, after two of header, so the last index is 601. An odd pixel count is rounded
    // up to a whole element.
    intarray a(1 + (w * h + 1) / 2);
    a[0] = static_cast<i16>(8 * w);
    a[1] = static_cast<i16>(h);
    for (int k = 0; k < w * h; ++k) {
        const int v = colour(k % w, k / w) & 255;
        i16& cell = a[static_cast<std::size_t>(2 + k / 2)];
        // Even pixels go in the low byte and odd ones in the high byte, each keeping the other
        // half: colours 1 and 2 give 0x0201.
        cell = static_cast<i16>(k % 2 ? (cell & 0xFF) | (v << 8) : (cell & 0xFF00) | v);
    }
    return a;
}

// Yields 1 to 250 and never 0, so an image pixel cannot be mistaken for untouched screen.
int ramp(int i, int r) { return 1 + (i + 40 * r) % 250; }

// How many pixels differ from 0, and whether those are exactly the image's
// top-left w x h placed at (x, y).
::testing::AssertionResult shows(int x, int y, int w, int h)
{
    for (int sy = 0; sy < 200; ++sy) {
        for (int sx = 0; sx < 320; ++sx) {
            // With w or h equal to 0 nothing is inside, so the check then demands a blank screen.
            const bool inside = sx >= x && sx < x + w && sy >= y && sy < y + h;
            const int want = inside ? ramp(sx - x, sy - y) : 0;
            if (at(sx, sy) != want) {
                return ::testing::AssertionFailure()
                       << "pixel " << sx << "," << sy << " is " << int(at(sx, sy)) << ", wanted " << want;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(Images, CornerIsClampedAndTheRightAndBottomCropped)
{
    // At (300, 190) only 20 columns and 10 rows are left. A negative corner moves to 0 and the
    // image still starts with its own first pixel, so it is shifted rather than cut on the left.
    const intarray img = block(40, 30, ramp);
    struct {
        i16 x, y, maxw, maxh;
        int sx, sy, w, h;
    } cases[] = {
        {300, 190, 1000, 1000, 300, 190, 20, 10},
        {-10, -10, 1000, 1000, 0, 0, 40, 30},
        {10, 20, 5, 3, 10, 20, 5, 3},
        {10, 20, -1, -1, 10, 20, 40, 30}, // unsigned: negative means all of it
        {10, 20, 0, 30, 0, 0, 0, 0},
        {10, 20, 40, 0, 0, 0, 0, 0},
        {400, 300, 1000, 1000, 319, 199, 1, 1},
    };
    for (auto c : cases) {
        std::fill(screen(), screen() + machine::framebytes, 0);
        putimage(c.x, c.y, c.maxw, c.maxh, img.view(), 0);
        EXPECT_TRUE(shows(c.sx, c.sy, c.w, c.h)) << c.x << "," << c.y << " max " << c.maxw << "x" << c.maxh;
    }
}

TEST_F(Images, EmptyFieldsDrawNothingInAnyMode)
{
    intarray img = block(4, 4, ramp);
    for (int mode = 0; mode < 32; ++mode) {
        setwmode(static_cast<i16>(mode));
        // The width field is eight times the width, so 7 is also a width of 0 once the remainder
        // is dropped.
        for (i16 width : {0, 7}) {
            img[0] = width;
            img[1] = 4;
            putimage(0, 0, 100, 100, img.view(), 0);
        }
        img[0] = 32;
        img[1] = 0;
        putimage(0, 0, 100, 100, img.view(), 0);
    }
    EXPECT_EQ(std::count(screen(), screen() + machine::framebytes, 0), machine::framebytes);
}

// A height field of 32768 rows or more counts unsigned, as maxh does: the
// image is cropped at the bottom like any other, not taken as empty.
TEST_F(Images, TallImagesAreCroppedAtTheBottom)
{
    // One column of 40000 pixels needs 20000 elements after the header. As i16 the height reads
    // -25536, and a signed comparison would take it for empty.
    intarray tall(1 + 20000);
    tall[0] = 8;
    tall[1] = static_cast<i16>(40000);
    for (std::size_t i = 2; i < 2 + 20000; ++i) {
        // Both bytes are 5, so each element holds two pixels of that colour.
        tall[i] = 0x0505;
    }
    const i16 maxhs[] = {-1, static_cast<i16>(40000), 1000};
    for (int k = 0; k < 3; ++k) {
        putimage(static_cast<i16>(10 * k), 150, 1, maxhs[k], tall.view(), 0);
    }
    for (int k = 0; k < 3; ++k) {
        for (int y = 0; y < 200; ++y) {
            ASSERT_EQ(at(10 * k, y), y >= 150 ? 5 : 0) << "maxh " << maxhs[k] << " row " << y;
        }
    }
    EXPECT_EQ(std::count(screen(), screen() + machine::framebytes, 5), 3 * 50);
}

TEST_F(Images, WidthFieldLosesItsRemainder)
{
    intarray img = block(2, 2, ramp);
    // 20 / 8 is 2 with 4 left over, so the block still counts as two pixels wide.
    img[0] = 20;
    putimage(0, 0, 100, 100, img.view(), 0);
    EXPECT_TRUE(shows(0, 0, 2, 2));
}

TEST_F(Images, ModesDecideWhatEachImagePixelDoes)
{
    // Columns of the image: 0, 12, 9, 5.
    const intarray img = block(4, 1, [](int i, int) {
        return std::vector{0, 12, 9, 5}[static_cast<std::size_t>(i)];
    });
    // Of the image's colours 9 is now the foreground and 12 the background. In mode 3 a screen of
    // 1 gives 1 ^ 12 = 13 and 1 ^ 9 = 8; in mode 7 column 1 is skipped as background and column 2
    // because the screen holds 3.
    setfgd(9);
    setbkg(12);
    std::vector<u8> tile(256);
    for (int i = 0; i < 256; ++i) {
        tile[static_cast<std::size_t>(i)] = static_cast<u8>(100 + i);
    }
    loadtile(tile.data());
    struct {
        i16 mode;
        std::vector<u8> screen, after;
    } cases[] = {
        {0, {1, 1, 1, 1}, {0, 12, 9, 5}},       {3, {1, 1, 1, 1}, {1, 13, 8, 4}},
        {4, {1, 1, 1, 1}, {1, 12, 9, 5}},       {5, {1, 1, 1, 1}, {0, 1, 9, 5}},
        {6, {1, 1, 1, 1}, {9, 1, 9, 9}},        {7, {9, 9, 3, 9}, {0, 9, 3, 5}},
        {28, {1, 1, 1, 1}, {1, 101, 102, 103}}, // the tile's colours; the test still looks at the image
    };
    for (const auto& c : cases) {
        setwmode(c.mode);
        for (int x = 0; x < 4; ++x) {
            at(x, 0) = c.screen[static_cast<std::size_t>(x)];
        }
        putimage(0, 0, 4, 1, img.view(), 0);
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(at(x, 0), c.after[static_cast<std::size_t>(x)]) << "mode " << c.mode << " x " << x;
        }
    }
}

TEST_F(Images, XorTwiceRestoresAndZeroImagesAreTransparent)
{
    for (int i = 0; i < machine::framebytes; ++i) {
        screen()[i] = static_cast<u8>(i * 7);
    }
    const std::vector<u8> before(screen(), screen() + machine::framebytes);
    const intarray sprite = block(16, 16, ramp);
    const intarray blank = block(16, 16, [](int, int) { return 0; });
    setwmode(3);
    // Only 7 of the 16 columns fit at x = 313, so this also shows that both passes are cropped
    // alike.
    putimage(313, 5, -1, -1, sprite.view(), 0);
    putimage(313, 5, -1, -1, sprite.view(), 0);
    setwmode(4);
    putimage(100, 100, -1, -1, blank.view(), 0);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), screen()));
}

TEST_F(Images, GetimgpixelCountsFromTheFirstPixelByte)
{
    const intarray img = block(3, 2, [](int i, int r) { return 10 * r + i + 1; });
    // Row 1 of a three-pixel-wide image starts at offset 3, so column 2 is offset 5, with colour
    // 10 + 2 + 1.
    EXPECT_EQ(getimgpixel(2, 1, img.view()), 13); // the sixth byte
    EXPECT_EQ(getimgpixel(0, 0, img.view()), 1);
    EXPECT_EQ(getimgpixel(1, 0, img.view()), 2);
}

// The header may promise more pixels than the array holds: only the pixels
// that are there are drawn, and the others read as 0.
TEST_F(Images, NothingIsReadBeyondTheBlocksStorage)
{
    const intarray whole = block(40, 30, ramp);
    // The header still says 40 x 30, but the 50 elements kept hold two full rows and 20 pixels of
    // the third.
    const std::vector<i16> cut(whole.view().begin(), whole.view().begin() + 2 + 50); // 100 pixels
    putimage(0, 0, -1, -1, cut, 0);
    for (int x = 0; x < 40; ++x) {
        EXPECT_EQ(at(x, 0), ramp(x, 0));
        EXPECT_EQ(at(x, 1), ramp(x, 1));
        EXPECT_EQ(at(x, 2), x < 20 ? ramp(x, 2) : 0) << x;
        EXPECT_EQ(at(x, 3), 0);
    }
    EXPECT_EQ(getimgpixel(19, 2, cut), ramp(19, 2));
    EXPECT_EQ(getimgpixel(20, 2, cut), 0);
    EXPECT_EQ(getimgpixel(0, 29, cut), 0);
    EXPECT_EQ(getimgpixel(-1, 0, cut), 0);

    std::fill(screen(), screen() + machine::framebytes, 0);
    // The first block promises 40 x 200 pixels and has none; the second lacks even its height
    // field.
    const std::vector<i16> headeronly{320, 200};
    const std::vector<i16> halfheader{320};
    putimage(0, 0, -1, -1, headeronly, 0);
    putimage(0, 0, -1, -1, halfheader, 0);
    putimage(0, 0, -1, -1, {}, 0);
    EXPECT_EQ(getimgpixel(0, 0, halfheader), 0);
    EXPECT_EQ(std::count(screen(), screen() + machine::framebytes, 0), machine::framebytes);
}

} // namespace
} // namespace pixola::testing
