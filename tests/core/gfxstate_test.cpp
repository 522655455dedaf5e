/*
 * Checks the drawing state: its start values, how setters reduce their arguments, and what each
 * write mode stores. The expected bytes come from a small model kept apart from the core: source
 * picks the colour a mode draws with, and rule combines it with the byte on the screen. The low
 * three bits of a mode choose the operation and the two above them the source, so mode 12 is
 * operation 4 with the one-bit pattern. The large tests fill part of the screen, draw through
 * writepixel, writespan or writerow, and compare with the model. Tests count on starting from the
 * table values and a screen of zeros.
 */
#include "coretest.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace pixola::testing {
namespace {

using GfxState = CoreTest;

// The write rule, one operation at a time, as the mode table states it.
u8 rule(int op, u8 d, u8 s, u8 p, u8 k, u8 f)
{
    // d is the byte on the screen, s the drawn colour, p the source colour, k the background and f
    // the foreground. Operations 4 to 7 test s but store p or f, so s and p must stay separate
    // arguments even though they are equal in modes 0 to 7. With d = 9, s = 33, k = 0 and f = 9,
    // operation 7 stores p; with d = 8 it keeps 8.
    switch (op) {
    case 0:
        return p;
    case 1:
        return d & p;
    case 2:
        return d | p;
    case 3:
        return d ^ p;
    case 4:
        return s != 0 ? p : d;
    case 5:
        return s != k ? p : d;
    case 6:
        return s != k ? f : d;
    default:
        return s != k && d == f ? p : d;
    }
}

// The source colour of pixel (x, y) in mode `mode`.
u8 source(int mode, int x, int y, u8 s)
{
    const gfxstate_t& g = gfxstate;
    switch (mode >> 3) {
    case 0:
        return s;
    case 1:
        // Bit 7 is the leftmost column. In a row of 0xAA, x = 0 shifts by 7 and finds 1, giving
        // fgd; x = 1 shifts by 6 and finds 0, giving bkg.
        return (g.mpat[g.curmpat][y % 8] >> (7 - x % 8)) & 1 ? g.fgd : g.bkg;
    case 2:
        return g.cpat[g.curcpat][8 * (y % 8) + x % 8];
    default:
        // Patterns repeat from the screen's origin, not from where drawing starts: pixel (101, 37)
        // is column 5, row 5 of the tile, which is byte 85.
        return g.tile[16 * (y % 16) + x % 16];
    }
}

TEST_F(GfxState, StartsWithItsTableValues)
{
    const gfxstate_t& g = gfxstate;
    // Gathered into one array so that a failure prints the four clip values together.
    const std::array<int, 4> clip{g.clipx0, g.clipx1, g.clipy0, g.clipy1};
    EXPECT_EQ(clip, (std::array<int, 4>{0, 319, 0, 199}));
    EXPECT_EQ(getfgd(), 15);
    EXPECT_EQ(getbkg(), 0);
    EXPECT_EQ(getwmode(), 0);
    EXPECT_EQ(g.curmpat, 0);
    EXPECT_EQ(g.curcpat, 0);
    const std::array<u8, 8> checker{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    EXPECT_TRUE(std::equal(checker.begin(), checker.end(), g.mpat[0]));
    for (int slot = 1; slot < 32; ++slot) {
        for (u8 b : g.mpat[slot]) {
            // ASSERT ends the test at the first wrong byte instead of reporting each one in the
            // table.
            ASSERT_EQ(b, 0xFF) << "slot " << slot;
        }
    }
    for (const auto& c : g.cpat) {
        for (u8 b : c) {
            ASSERT_EQ(b, 255);
        }
    }
    for (u8 b : g.tile) {
        ASSERT_EQ(b, 1);
    }
    for (const auto& f : g.fontslots) {
        for (u8 b : f) {
            ASSERT_EQ(b, 0xA5);
        }
    }
    EXPECT_EQ(g.font, 0);
    EXPECT_EQ(g.xmag, 1);
    EXPECT_EQ(g.ymag, 1);
    EXPECT_EQ(g.seed, 0);
    EXPECT_FALSE(g.trigcached);
}

TEST_F(GfxState, ResetUndoesEverySetting)
{
    setfgd(3);
    setbkg(4);
    setwmode(27);
    const std::array<u8, 8> rows{};
    loadmpat(0, rows.data());
    resetgfxstate();
    EXPECT_EQ(getfgd(), 15);
    EXPECT_EQ(getbkg(), 0);
    EXPECT_EQ(getwmode(), 0);
    EXPECT_EQ(gfxstate.mpat[0][0], 0xAA);
    // Shows that the routines behind the mode were reset as well as its number: still in mode 27,
    // this would XOR the tile's 1 into the pixel and leave 1, not 77.
    writepixel(1, 1, 77);
    EXPECT_EQ(at(1, 1), 77);
}

TEST_F(GfxState, GuardPutsModeColoursAndFontBackEvenWhenUnwound)
{
    setwmode(5);
    setfgd(9);
    setbkg(4);
    setfont(2, 3, 4);
    // Kept so that the check below can tell whether the routine pointer came back, not just the
    // mode number.
    const pixelfn mode5 = gfxstate.pixel;
    try {
        // The guard needs a name, because an unnamed temporary would be destroyed at the end of
        // its own statement. The throw unwinds this block, so the destructor has run before the
        // checks after the catch.
        const gfxguard kept;
        setwmode(3);
        setfgd(200);
        setbkg(100);
        setfont(0, 1, 1);
        throw 1;
    } catch (int) {
    }
    i16 font = 0, xm = 0, ym = 0;
    getfont(font, xm, ym);
    EXPECT_EQ(getwmode(), 5);
    EXPECT_EQ(gfxstate.pixel, mode5); // the mode's routines are chosen again
    EXPECT_EQ(getfgd(), 9);
    EXPECT_EQ(getbkg(), 4);
    EXPECT_EQ((std::array<i16, 3>{font, xm, ym}), (std::array<i16, 3>{2, 3, 4}));
}

TEST_F(GfxState, PictureCheckNamesTheFirstDifferenceAndLeavesBothFrames)
{
    const auto before = snapshot();
    EXPECT_TRUE(showing(before));
    // Two pixels change so that the message must both name the first in row order and count the
    // rest.
    at(5, 7) = 9;
    at(6, 7) = 9;
    const auto result = showing(before);
    EXPECT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("(5, 7): expected colour 0, found 9; 2 pixels differ"), std::string::npos)
        << message;
    // The file names are built from the suite and test names, so renaming this test means changing
    // this string too.
    const std::string base = std::string(PIXOLA_BINARY_DIR) +
                             "/pictures/GfxState.PictureCheckNamesTheFirstDifferenceAndLeavesBothFrames";
    for (const char* which : {"-expected.png", "-actual.png"}) {
        EXPECT_TRUE(std::filesystem::exists(base + which)) << which;
        // Removed so that files left by this run cannot satisfy the existence check in the next
        // one.
        std::filesystem::remove(base + which);
    }
}

TEST_F(GfxState, ArgumentsAreReducedNotRefused)
{
    // Modes keep their low five bits: 37 is 32 + 5, and -1 has all five set, giving 31. Colours
    // keep their low byte, so 300 becomes 300 - 256 = 44. Pattern slots wrap at 32 and colour
    // pattern slots at 4, so 6 becomes 2.
    struct {
        i16 in;
        int mode;
    } modes[] = {{37, 5}, {32, 0}, {-1, 31}, {31, 31}};
    for (auto [in, mode] : modes) {
        setwmode(in);
        EXPECT_EQ(getwmode(), mode) << in;
    }
    setfgd(300);
    EXPECT_EQ(getfgd(), 44);
    setbkg(-1);
    EXPECT_EQ(getbkg(), 255);
    selmpat(-1);
    EXPECT_EQ(gfxstate.curmpat, 31);
    selcpat(6);
    EXPECT_EQ(gfxstate.curcpat, 2);
}

// Every operation over every (D, s) byte pair through writepixel, and again
// through the span and row kernels that fills and images use.
TEST_F(GfxState, EveryOperationFollowsTheRuleForAllBytePairs)
{
    // The pairs include both ends of the byte range as background and one case where foreground
    // and background are equal.
    struct {
        u8 f, k;
    } colours[] = {{15, 0}, {9, 7}, {0, 255}, {200, 200}};
    std::vector<u8> every(256);
    for (int i = 0; i < 256; ++i) {
        every[i] = static_cast<u8>(i);
    }
    for (int op = 0; op < 8; ++op) {
        setwmode(static_cast<i16>(op));
        for (auto [f, k] : colours) {
            setfgd(f);
            setbkg(k);
            for (int s = 0; s < 256; ++s) {
                for (int d = 0; d < 256; ++d) {
                    // Row 0 is for writepixel and row 1 for writespan, both with the screen byte
                    // running over d. Row 2 is for writerow with the roles exchanged: the screen
                    // holds s throughout and the source bytes run from 0 to 255.
                    at(d, 0) = static_cast<u8>(d);
                    writepixel(d, 0, static_cast<u8>(s));
                    at(d, 1) = static_cast<u8>(d);
                    at(d, 2) = static_cast<u8>(s); // here s is the byte on screen
                }
                writespan(0, 1, 256, static_cast<u8>(s));
                writerow(0, 2, every.data(), 256);
                for (int d = 0; d < 256; ++d) {
                    // Modes 0 to 7 draw with the given colour itself, so s is passed as the source
                    // colour as well.
                    const u8 want =
                        rule(op, static_cast<u8>(d), static_cast<u8>(s), static_cast<u8>(s), k, f);
                    ASSERT_EQ(at(d, 0), want) << "pixel op " << op << " D " << d << " s " << s << " f "
                                              << int(f) << " k " << int(k);
                    ASSERT_EQ(at(d, 1), want) << "span op " << op << " D " << d << " s " << s;
                }
                for (int i = 0; i < 256; ++i) {
                    // In row 2 the outer s is the old screen byte and i the drawn one, hence the
                    // changed argument order.
                    const u8 want =
                        rule(op, static_cast<u8>(s), static_cast<u8>(i), static_cast<u8>(i), k, f);
                    ASSERT_EQ(at(i, 2), want) << "row op " << op << " D " << s << " s " << i;
                }
            }
        }
    }
}

// Patterned modes: the source colour comes from the selected pattern under
// the pixel, while the tests of operations 4..7 still look at s.
TEST_F(GfxState, PatternSourcesAreAnchoredToTheScreen)
{
    std::array<u8, 8> rows{0x81, 0x42, 0x24, 0x18, 0xF0, 0x0F, 0x00, 0xFF};
    std::array<u8, 64> cpat{};
    std::array<u8, 256> tile{};
    for (int i = 0; i < 64; ++i) {
        // The values run from 1 to 190 without repeating, and the tile below uses each byte value
        // once, so a pixel taken from the wrong cell shows.
        cpat[i] = static_cast<u8>(3 * i + 1);
    }
    for (int i = 0; i < 256; ++i) {
        tile[i] = static_cast<u8>(255 - i);
    }
    loadmpat(3, rows.data());
    loadcpat(1, cpat.data());
    loadtile(tile.data());
    setfgd(9);
    setbkg(7);
    // With fgd 9 and bkg 7, these are the zero that operation 4 skips, the background that 5 to 7
    // skip, the foreground, and an unrelated colour.
    const u8 drawn[] = {0, 7, 9, 100};
    for (int mode = 8; mode < 32; ++mode) {
        setwmode(static_cast<i16>(mode));
        for (u8 s : drawn) {
            // A 24 x 20 block at an odd place covers every pattern phase.
            for (int y = 37; y < 57; ++y) {
                for (int x = 101; x < 125; ++x) {
                    // The foreground colour is scattered over the block because operation 7 writes
                    // only on top of it; without it that operation would hardly be tested.
                    at(x, y) = static_cast<u8>((x * 7 + y * 3) % 13 == 0 ? 9 : x ^ y);
                }
            }
            // Copied after the fill and before drawing, since most operations depend on the byte
            // that was there.
            std::vector<u8> before(screen(), screen() + machine::framebytes);
            for (int y = 37; y < 47; ++y) {
                for (int x = 101; x < 125; ++x) {
                    writepixel(x, y, s);
                }
            }
            // The upper ten rows go through writepixel and these ten through writespan. Each half
            // meets all eight rows of the small patterns, but only both together meet the 16 rows
            // of the tile.
            for (int y = 47; y < 57; ++y) {
                writespan(101, y, 24, s);
            }
            for (int y = 37; y < 57; ++y) {
                for (int x = 101; x < 125; ++x) {
                    const u8 d = before[static_cast<std::size_t>(320 * y + x)];
                    ASSERT_EQ(at(x, y), rule(mode & 7, d, s, source(mode, x, y, s), 7, 9))
                        << "mode " << mode << " s " << int(s) << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(GfxState, StartUpPatternsInModes8_16_24)
{
    setfgd(12);
    setbkg(3);
    // Operation 0 stores the source colour, so the drawn 40 must not appear. In mode 8 the checker
    // sets a bit where x + y is even: row 0 is 0xAA with bit 7 set at x = 0, and row 1 is 0x55
    // with bit 6 set at x = 1.
    struct {
        i16 mode;
        u8 even, odd;
    } cases[] = {{8, 12, 3}, {16, 255, 255}, {24, 1, 1}};
    for (auto [mode, even, odd] : cases) {
        setwmode(mode);
        for (int y = 0; y < 16; ++y) {
            writespan(0, y, 16, 40);
        }
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                ASSERT_EQ(at(x, y), (x + y) % 2 == 0 ? even : odd) << mode << " " << x << "," << y;
            }
        }
    }
}

TEST_F(GfxState, Mode12LeavesPixelsWhereTheDrawingColourIsZero)
{
    setwmode(12);
    at(0, 0) = 44;
    writepixel(0, 0, 0);
    EXPECT_EQ(at(0, 0), 44);
    writepixel(0, 0, 5);
    EXPECT_EQ(at(0, 0), 15); // bit 7 of 0xAA is set: fgd
}

TEST_F(GfxState, Mode3TwiceRestoresTheScreen)
{
    setwmode(3);
    for (int x = 0; x < 320; ++x) {
        at(x, 5) = static_cast<u8>(x);
    }
    const std::vector<u8> before(screen(), screen() + machine::framebytes);
    for (int pass = 0; pass < 2; ++pass) {
        for (int x = 0; x < 320; ++x) {
            writepixel(x, 5, 0x5A);
        }
    }
    EXPECT_TRUE(std::equal(before.begin(), before.end(), screen()));
}

TEST_F(GfxState, Mode7PaintsOnlyOverTheForeground)
{
    setwmode(7);
    setfgd(9);
    // 8 and 10 stand on either side of the foreground 9 to catch an inexact comparison. The drawn
    // 33 differs from the background 0, so only the screen byte decides.
    const u8 row[] = {9, 8, 9, 0, 10, 9};
    for (int x = 0; x < 6; ++x) {
        at(x, 0) = row[x];
    }
    for (int x = 0; x < 6; ++x) {
        writepixel(x, 0, 33);
    }
    const u8 want[] = {33, 8, 33, 0, 10, 33};
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(at(x, 0), want[x]) << x;
    }
}

TEST_F(GfxState, CpatToMpatBuildsBitsWithoutSelecting)
{
    // The start-up colour pattern is 255 throughout, and a nonzero pixel becomes a set bit, so
    // each row comes out as 0xFF.
    cpattompat(0, 5);
    for (u8 b : gfxstate.mpat[5]) {
        EXPECT_EQ(b, 0xFF);
    }
    EXPECT_EQ(gfxstate.curmpat, 0);

    std::array<u8, 64> pixels{};
    pixels[0] = 1;     // row 0, column 0: bit 7
    pixels[8 + 7] = 9; // row 1, column 7: bit 0
    // Index 27 is row 3, column 3, hence bit 4 and the 0x10 below. The values 1, 9 and 255 differ
    // to show that only being nonzero counts.
    pixels[24 + 3] = 255;
    loadcpat(6, pixels.data()); // slot 2
    cpattompat(2, 37);          // slot 5
    const std::array<u8, 8> want{0x80, 0x01, 0x00, 0x10, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(want.begin(), want.end(), gfxstate.mpat[5]));
    EXPECT_EQ(gfxstate.curcpat, 2);
}

TEST_F(GfxState, LoadOperationsStoreInTheReducedSlotAndSelectIt)
{
    const std::array<u8, 8> rows{1, 2, 3, 4, 5, 6, 7, 8};
    loadmpat(33, rows.data());
    EXPECT_EQ(gfxstate.curmpat, 1);
    EXPECT_TRUE(std::equal(rows.begin(), rows.end(), gfxstate.mpat[1]));
    EXPECT_EQ(gfxstate.mpat[0][0], 0xAA);
}

TEST_F(GfxState, ClampPointMovesToTheNearestEdge)
{
    struct {
        i16 x, y, cx, cy;
    } cases[] = {{-1, -1, 0, 0},
                 {320, 200, 319, 199},
                 {-32768, 32767, 0, 199},
                 {160, 100, 160, 100},
                 {400, -3, 319, 0}};
    for (auto c : cases) {
        i16 x = c.x, y = c.y;
        clamppoint(x, y);
        EXPECT_EQ(x, c.cx);
        EXPECT_EQ(y, c.cy);
    }
}

TEST_F(GfxState, SpansAreCutToTheirRow)
{
    const std::vector<u8> src{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    writespan(-5, 10, 10, 7);
    writespan(315, 10, 10, 7);
    // Cutting on the left must also skip source bytes: x = 0 gets src[3] = 4 and x = 6 gets src[9]
    // = 10. Cutting on the right keeps src[0] to src[3].
    writerow(-3, 20, src.data(), 10);
    writerow(316, 20, src.data(), 10);
    writespan(0, 200, 10, 7);
    writespan(0, -1, 10, 7);
    writespan(5, 30, -4, 7);
    for (int x = 0; x < 320; ++x) {
        EXPECT_EQ(at(x, 10), (x < 5 || x >= 315) ? 7 : 0) << x;
        EXPECT_EQ(at(x, 11), 0) << x;
    }
    EXPECT_EQ(at(0, 20), 4);
    EXPECT_EQ(at(6, 20), 10);
    EXPECT_EQ(at(7, 20), 0);
    EXPECT_EQ(at(316, 20), 1);
    EXPECT_EQ(at(319, 20), 4);
    EXPECT_EQ(at(0, 21), 0);
    // The nonzero pixels are 5 + 5 from the spans and 7 + 4 from the rows. The calls on rows 200
    // and -1 and the one with a negative count must add none.
    EXPECT_EQ(std::count(screen(), screen() + machine::framebytes, 0), machine::framebytes - 10 - 7 - 4);
}

} // namespace
} // namespace pixola::testing
