/*
 * Checks text drawing against the frame buffer pixel by pixel, and the built-in 8 x 8 character
 * set against rules for its shapes. The Font tests start from a screen filled with one marker
 * value, draw a glyph and compare the whole screen, so that paint outside the expected cell fails
 * as well as a wrong glyph. Loaded fonts come from test_font, go into a slot with loadfont and are
 * selected with setfont before gchar draws. The Charset tests draw nothing and read the glyph
 * table directly; bit 7 of a row byte is the leftmost pixel.
 */
#include "coretest.h"

#include "pixola/core/font.h"
#include "platform/helpers/charset.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace pixola::testing {
namespace {

// The three values must differ, so that a pixel shows whether it was painted as ink, painted as
// paper or not painted.
constexpr u8 ink = 9, paper = 4, untouched = 77;

class Font : public CoreTest {
protected:
    void SetUp() override
    {
        // The base set-up clears the screen and sets the start-up state, so it has to run before
        // the fill and the colours.
        CoreTest::SetUp();
        std::memset(screen(), untouched, machine::framebytes);
        setfgd(ink);
        setbkg(paper);
    }
};

// Every pixel of the screen: inside the cell at (cx, cy) the glyph rows
// magnified xm x ym, elsewhere untouched.
void expect_cell(int cx, int cy, const u8* rows, int width, int height, int xm, int ym)
{
    int wrong = 0;
    for (int y = 0; y < machine::screenheight; ++y) {
        for (int x = 0; x < machine::screenwidth; ++x) {
            // Division truncates towards zero, so a pixel just left of the cell also gives column
            // 0: with cx 20 and xm 3, x 19 yields -1 / 3 = 0. The tests x >= cx and y >= cy below
            // are what exclude it.
            const int gx = (x - cx) / xm, gy = (y - cy) / ym;
            const bool inside = x >= cx && y >= cy && gx < width && gy < height;
            // rows is read only inside the cell, where gy is below height; outside, gy may be
            // negative or past the glyph.
            const u8 want = !inside ? untouched : ((rows[gy] >> (7 - gx)) & 1) ? ink : paper;
            // Every wrong pixel is counted but only the first five are printed, which keeps a
            // badly drawn screen from flooding the log.
            if (at(x, y) != want && ++wrong <= 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(at(x, y)) << ", want "
                              << int(want);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

bool screen_untouched()
{
    for (int i = 0; i < machine::framebytes; ++i) {
        if (screen()[i] != untouched) {
            return false;
        }
    }
    return true;
}

// Magnification, the position asked for and the character code, then the top left corner where the
// cell must land.
struct placement {
    int xm, ym, x, y, code, cell_x, cell_y;
};

TEST_F(Font, SystemCellLandsWhereTheLimitsPutIt)
{
    // The largest corner is the screen size less the magnified cell. At 1 x 1 that is 320 - 8 =
    // 312 and 200 - 8 = 192; at 2 x 3 the cell is 24 high, so y -1 lands at 200 - 24 = 176; at 8 x
    // 8 the limits are 256 and 136.
    const placement cases[] = {
        {1, 1, 0, 0, 65, 0, 0},
        {3, 3, 0, 0, 65, 0, 0},          // every glyph pixel a 3 x 3 block
        {1, 1, 315, 195, 'g', 312, 192}, // sticks out right and bottom
        {1, 1, -4, 50, '@', 312, 50},    // negative counts as very large
        {1, 1, 312, 192, 'W', 312, 192}, // exactly fits
        {2, 3, 100, -1, 200, 100, 176},
        {8, 8, 300, 150, 219, 256, 136},
        {1, 2, -32768, 32767, 'j', 312, 184},
    };
    for (const placement& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mag " << c.xm << "x" << c.ym << " at " << c.x << "," << c.y);
        // Each case needs a fresh fill, since expect_cell also demands that the pixels of the
        // previous cell are untouched.
        std::memset(screen(), untouched, machine::framebytes);
        setfont(0, static_cast<i16>(c.xm), static_cast<i16>(c.ym));
        gchar(static_cast<i16>(c.x), static_cast<i16>(c.y), static_cast<i16>(c.code));
        expect_cell(c.cell_x, c.cell_y, charset_8x8[c.code], 8, 8, c.xm, c.ym);
    }
}

TEST_F(Font, WriteModeDoesNotApplyToText)
{
    for (int mode : {0, 3, 4, 7, 13, 31}) {
        SCOPED_TRACE(mode);
        std::memset(screen(), untouched, machine::framebytes);
        setwmode(static_cast<i16>(mode));
        setbkg(0); // transparent-zero modes would skip paper if the mode applied
        gchar(40, 40, 'A');
        setbkg(paper);
        // Drawn over the first glyph: a mode that skipped pixels or mixed them with what is there
        // would leave something other than plain ink and paper.
        gchar(40, 40, 'A');
        expect_cell(40, 40, charset_8x8['A'], 8, 8, 1, 1);
    }
}

TEST_F(Font, SystemFontTakesTheLowByteOfTheCode)
{
    // All three have low byte 200: 456 - 256, -56 + 256, and 32968, which becomes -32568 as an
    // i16.
    for (int code : {456, -56, 200 + 65536 / 2}) {
        SCOPED_TRACE(code);
        std::memset(screen(), untouched, machine::framebytes);
        gchar(10, 10, static_cast<i16>(code));
        expect_cell(10, 10, charset_8x8[code & 255], 8, 8, 1, 1);
    }
}

// A font image whose glyph for code c has rows all set, so that only the
// height and width decide what is painted; "i" is 3 wide and the font 6 high.
std::array<u8, fontimagebytes> test_font(int height = 6)
{
    std::array<u8, fontimagebytes> f{};
    f[fontheightat] = static_cast<u8>(height);
    for (int c = 32; c < 128; ++c) {
        // A width takes two bytes, low byte first. Only the low one is set here; the high one
        // stays 0 from the initialiser.
        f[fontwidthsat + 2 * (c - 32)] = 5;
        for (int r = 0; r < 8; ++r) {
            f[fontrowsat + 8 * (c - 32) + r] = 0xFF;
        }
    }
    f[fontwidthsat + 2 * ('i' - 32)] = 3;
    // The space gets a crossed pattern instead of solid rows, so that a test can tell it from the
    // other glyphs when it stands in for them.
    const std::array<u8, 8> space{0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
    std::copy(space.begin(), space.end(), f.begin() + fontrowsat);
    return f;
}

TEST_F(Font, LoadedFontCellIsWidthByHeightMagnified)
{
    const auto f = test_font();
    loadfont(2, f);
    // Rows of 3 to 35 pixels: shorter than a word, a word and a bit, many.
    const int mags[][2] = {{1, 1}, {2, 2}, {3, 1}, {1, 3}, {7, 2}};
    for (const auto& m : mags) {
        for (const int code : {'i', 'A'}) {
            SCOPED_TRACE(::testing::Message() << char(code) << " at " << m[0] << "x" << m[1]);
            std::memset(screen(), untouched, machine::framebytes);
            setfont(2, static_cast<i16>(m[0]), static_cast<i16>(m[1]));
            gchar(20, 30, static_cast<i16>(code));
            const int width = code == 'i' ? 3 : 5;
            // Glyphs start at code 32 and take 8 bytes each: 'A' is 65, so its rows begin 33 * 8 =
            // 264 bytes after fontrowsat.
            expect_cell(20, 30, f.data() + fontrowsat + 8 * (code - 32), width, 6, m[0], m[1]);
        }
    }
}

TEST_F(Font, LoadedFontDrawsSpaceForCodesOutside32To127)
{
    const auto f = test_font();
    loadfont(5, f);
    setfont(5, 1, 1);
    // 31 and 128 lie just outside the range at either end; the others are further out or negative.
    for (int code : {200, 10, 31, 128, -1, -32768}) {
        SCOPED_TRACE(code);
        std::memset(screen(), untouched, machine::framebytes);
        gchar(0, 0, static_cast<i16>(code));
        expect_cell(0, 0, f.data() + fontrowsat, 5, 6, 1, 1);
    }
}

TEST_F(Font, UnusableSlotDrawsNothing)
{
    // The height byte is then 0xA5, 165, far more than the 8 rows a glyph has.
    setfont(1, 1, 1); // never loaded: every byte A5
    gchar(0, 0, 'A');
    EXPECT_TRUE(screen_untouched());

    // The nearest values outside the usable heights 1 to 8.
    for (int height : {0, 9}) {
        loadfont(3, test_font(height));
        setfont(3, 2, 2);
        gchar(0, 0, 'A');
        EXPECT_TRUE(screen_untouched()) << "height " << height;
    }
    // Slot 3 is still selected from the loop above, so reloading it is enough. The screen needs no
    // new fill as long as nothing is painted. Width 256 is stored as low byte 0 and high byte 1.
    for (int width : {0, 9, 256}) {
        auto f = test_font();
        f[fontwidthsat + 2 * ('A' - 32)] = static_cast<u8>(width & 255);
        f[fontwidthsat + 2 * ('A' - 32) + 1] = static_cast<u8>(width >> 8);
        loadfont(3, f);
        gchar(0, 0, 'A');
        EXPECT_TRUE(screen_untouched()) << "width " << width;
    }
}

TEST_F(Font, SetfontClampsEachValueOnItsOwn)
{
    // Three arguments, then the three values getfont must return. A font outside 0 to 6 becomes 0
    // and a magnification outside 1 to 8 becomes 1, not the nearest limit: 9 gives 1, not 8. A bad
    // value leaves its neighbours alone, as in the last row, where 4 survives.
    const std::array<std::array<i16, 6>, 6> cases{{
        {7, 0, 9, 0, 1, 1},
        {3, 8, 2, 3, 8, 2},
        {6, 1, 8, 6, 1, 8},
        {-1, -1, -8, 0, 1, 1},
        {0, 9, 0, 0, 1, 1},
        {-32768, 32767, 4, 0, 1, 4},
    }};
    for (const auto& c : cases) {
        setfont(c[0], c[1], c[2]);
        // Start values that no expected result contains, so an output getfont failed to set would
        // show.
        i16 font = -5, xm = -5, ym = -5;
        getfont(font, xm, ym);
        EXPECT_EQ((std::array<i16, 3>{font, xm, ym}), (std::array<i16, 3>{c[3], c[4], c[5]}))
            << "setfont(" << c[0] << ", " << c[1] << ", " << c[2] << ")";
    }
}

TEST_F(Font, LoadfontFillsOnlySlotsOneToSixAndKeepsNoReference)
{
    // A copy of all the slots in one run of bytes, to prove that the rejected numbers below change
    // none of them.
    const std::vector<u8> before(&gfxstate.fontslots[0][0],
                                 &gfxstate.fontslots[0][0] + sizeof gfxstate.fontslots);
    auto f = test_font();
    for (int n : {7, 0, -1, 32767, -32768}) {
        loadfont(static_cast<i16>(n), f);
    }
    EXPECT_TRUE(std::equal(before.begin(), before.end(), &gfxstate.fontslots[0][0]));

    // Slot numbers count from 1, so slot 6 is index 5; index 4 must still hold its initial A5
    // bytes.
    loadfont(6, f);
    EXPECT_TRUE(std::equal(f.begin(), f.end(), gfxstate.fontslots[5]));
    EXPECT_EQ(gfxstate.fontslots[4][0], 0xA5);
    // Wiping the source afterwards shows that the slot holds its own copy: its height is still 6.
    f.fill(0);
    EXPECT_EQ(gfxstate.fontslots[5][fontheightat], 6);
}

// Glyph shapes the console and font 0 rely on.
bool ink_at(int code, int x, int y) { return (charset_8x8[code][y] >> (7 - x)) & 1; }

TEST(Charset, TextGlyphsLeaveTheRightColumnAndDescenderRowFree)
{
    const std::string descenders = "gjpqy,";
    // Starts after the space, which would fail the check for at least one ink pixel.
    for (int c = 33; c < 127; ++c) {
        SCOPED_TRACE(static_cast<char>(c));
        int inkpixels = 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                inkpixels += ink_at(c, x, y);
            }
            if (c != '_') {
                EXPECT_FALSE(ink_at(c, 7, y)) << "column 7, row " << y;
            }
        }
        EXPECT_GT(inkpixels, 0);
        // The listed characters may reach into row 7; the underscore is exempt from both rules.
        if (c != '_' && descenders.find(static_cast<char>(c)) == std::string::npos) {
            EXPECT_EQ(charset_8x8[c][7], 0) << "row 7";
        }
    }
}

TEST(Charset, PrintableGlyphsAreAllDifferent)
{
    // Compares each pair once, the space included, since b starts just after a.
    for (int a = 32; a < 127; ++a) {
        for (int b = a + 1; b < 127; ++b) {
            EXPECT_NE(std::memcmp(charset_8x8[a], charset_8x8[b], 8), 0) << a << " and " << b;
        }
    }
}

// Lines leave a cell at column or row 3 when single, 2 and 4 when double, so
// that neighbouring box shapes join.
TEST(Charset, BoxShapesMeetTheirNeighbours)
{
    // up, down, left, right: 0 none, 1 single, 2 double; codes 179..218.
    const std::array<std::array<int, 4>, 40> arms{{
        {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0}, {0, 2, 1, 0}, {0, 1, 2, 0}, {2, 2, 2, 0},
        {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 0, 2, 0}, {2, 0, 1, 0}, {1, 0, 2, 0}, {0, 1, 1, 0}, {1, 0, 0, 1},
        {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {1, 1, 0, 2}, {2, 2, 0, 1},
        {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2}, {0, 2, 2, 2}, {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2},
        {1, 0, 2, 2}, {2, 0, 1, 1}, {0, 1, 2, 2}, {0, 2, 1, 1}, {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2},
        {0, 2, 0, 1}, {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1},
    }};
    // Position 0 is bit 7, so position 3 is 0x80 >> 3 = 0x10, and positions 2 and 4 are 0x20 |
    // 0x08 = 0x28.
    const auto edge = [](int kind) {
        return kind == 0 ? 0x00 : kind == 1 ? 0x10 : 0x28; // bits of positions 3, or 2 and 4
    };
    for (int i = 0; i < 40; ++i) {
        const int c = 179 + i;
        SCOPED_TRACE(c);
        // Each side of the cell is packed into a byte with its top or left end in bit 7, the order
        // edge uses. Code 179 has arms up and down only, so top and bottom must be 0x10, left and
        // right 0.
        int top = 0, bottom = 0, left = 0, right = 0;
        for (int k = 0; k < 8; ++k) {
            top |= ink_at(c, k, 0) << (7 - k);
            bottom |= ink_at(c, k, 7) << (7 - k);
            left |= ink_at(c, 0, k) << (7 - k);
            right |= ink_at(c, 7, k) << (7 - k);
        }
        EXPECT_EQ(top, edge(arms[i][0]));
        EXPECT_EQ(bottom, edge(arms[i][1]));
        EXPECT_EQ(left, edge(arms[i][2]));
        EXPECT_EQ(right, edge(arms[i][3]));
    }
}

TEST(Charset, BlockShapes)
{
    // Full block, then the lower, left, right and upper halves; 0xF0 sets the four left columns,
    // 0x0F the four right ones.
    const std::array<std::pair<int, std::array<u8, 8>>, 5> blocks{{
        {219, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {220, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {221, {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}},
        {222, {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F}},
        {223, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
    }};
    for (const auto& [code, rows] : blocks) {
        EXPECT_EQ(std::memcmp(charset_8x8[code], rows.data(), 8), 0) << code;
    }
    // The shades darken in step: 16, 32 and 48 pixels of ink.
    for (int s = 0; s < 3; ++s) {
        // Only the amount of ink is checked, out of 64 pixels, not how the dots are arranged.
        int n = 0;
        for (int y = 0; y < 8; ++y) {
            n += std::popcount(charset_8x8[176 + s][y]);
        }
        EXPECT_EQ(n, 16 * (s + 1)) << 176 + s;
    }
}

} // namespace
} // namespace pixola::testing
