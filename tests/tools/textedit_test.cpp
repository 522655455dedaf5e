#include "pixola/tools/textedit.h"

#include "pixola/core/font.h"
#include "pixola/core/gfxstate.h"
#include "pixola/tools/fontsets.h"
#include "platform/helpers/charset.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"
#include "tests/tools/editscript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <string>
#include <vector>

namespace pixola {
namespace {

using test::headless;

constexpr int ink = 14, paper = 1;

std::uint8_t* fb() { return machine::framebuffer(); }

// Whether the cell at (x, y) shows the 8 x 8 glyph rows magnified xm x ym.
bool cell_shows(int x, int y, const u8* rows, int xm = 1, int ym = 1)
{
    for (int r = 0; r < 8 * ym; ++r) {
        for (int c = 0; c < 8 * xm; ++c) {
            const bool set = rows[r / ym] & (0x80 >> (c / xm));
            if (fb()[(y + r) * 320 + x + c] != (set ? ink : paper)) {
                return false;
            }
        }
    }
    return true;
}

const u8* builtin(unsigned char c) { return charset_8x8[c]; }
const u8* glyph_of(std::span<const u8, fontimagebytes> font, unsigned char c)
{
    return font.data() + fontrowsat + 8 * (c - 32);
}

// A left click at (x, y), the keys, Esc, and a right click that ends the editor.
std::string session(int x, int y, const std::string& keys)
{
    return "wait 10\nmouse " + std::to_string(x) + " " + std::to_string(y) +
           "\nbuttons 1\nwait 10\nbuttons 0\n" + test::key_lines(keys + " esc") +
           "wait 10\nbuttons 2\nwait 10\nbuttons 0\n";
}

// Runs the editor over the script with ink on paper and the screen in colour 3.
void edit(
    headless& machine, const std::function<void()>& before = [] {})
{
    const auto status = machine.run([&] {
        setgraphics();
        std::fill_n(fb(), machine::framebytes, 3);
        setfgd(ink);
        setbkg(paper);
        before();
        edittext();
    });
    EXPECT_FALSE(status);
}

// Called from every write mode with another font selected: the text is
// drawn by gchar in the caller's mode and colours, which stay, and the font
// last chosen in the editor stays selected.
TEST(EditText, TypesInTheCallersModeAndLeavesItsLastFontSelected)
{
    const struct {
        const char* keys;
        std::function<void()> typed; // the same text drawn by gchar
        i16 font, xm, ym;            // left selected
    } cases[] = {
        {"H i",
         [] {
             gchar(80, 16, 'H');
             gchar(88, 16, 'i');
         },
         0, 1, 1},
        // Column 11, row 3; 16-pixel cells keep pixel 80 in column 6, and
        // 24-pixel rows put pixel 16 in row 1.
        {"f3 shift+f2 ctrl+f3 Z",
         [] {
             setfont(2, 2, 3);
             gchar(80, 0, 'Z');
         },
         2, 2, 3},
    };
    for (const auto& c : cases) {
        for (i16 mode = 0; mode <= 7; ++mode) {
            SCOPED_TRACE(std::string(c.keys) + ", called in write mode " + std::to_string(mode));
            const auto caller = [mode] {
                loadfont(2, boldfont());
                setfont(4, 3, 2);
                setwmode(mode);
            };
            std::vector<u8> want;
            {
                headless expected;
                expected.run([&] {
                    setgraphics();
                    std::fill_n(fb(), machine::framebytes, 3);
                    setfgd(ink);
                    setbkg(paper);
                    caller();
                    setfont(0, 1, 1);
                    c.typed();
                    want.assign(fb(), fb() + machine::framebytes);
                });
            }
            ASSERT_NE(std::count(want.begin(), want.end(), 3), machine::framebytes);
            headless machine(session(85, 20, c.keys));
            edit(machine, caller);
            EXPECT_TRUE(std::equal(want.begin(), want.end(), fb()));
            i16 font = 0, xm = 0, ym = 0;
            getfont(font, xm, ym);
            EXPECT_EQ((std::vector<i16>{font, xm, ym, getwmode(), getfgd(), getbkg()}),
                      (std::vector<i16>{c.font, c.xm, c.ym, mode, ink, paper}));
        }
    }
}

TEST(EditText, CursorMovesWrapsAndMagnifies)
{
    const struct {
        int x, y;
        const char* keys; // then Z
        int zx, zy;       // where Z is drawn
        int xm = 1, ym = 1;
    } cases[] = {
        {312, 0, "A", 0, 8},       // past the last column: column 1 of the next row
        {312, 192, "right", 0, 0}, // the last cell of all: row 1, column 1
        {0, 8, "left", 312, 0},    // column 1: the last column of the row above
        {0, 0, "left", 312, 192},
        {16, 0, "up", 16, 192},
        {16, 192, "down", 16, 0},
        {40, 40, "right down", 48, 48},
        {40, 40, "enter", 0, 48},
        {80, 0, "shift+f2", 80, 0, 2},               // column 11 becomes column 6 of 16-pixel cells
        {88, 0, "shift+f2", 80, 0, 2},               // column 12 as well: pixel 88 lies in it
        {0, 56, "ctrl+f3", 0, 48, 1, 3},             // row 8 becomes row 3 of 24-pixel cells
        {304, 0, "shift+f8", 256, 0, 8},             // 64-pixel cells: pixel 304 is in column 5
        {304, 0, "shift+f8 right", 0, 8, 8},         // of five
        {0, 0, "ctrl+f8 shift+f8 up", 0, 128, 8, 8}, // three rows of 64-pixel cells
        {0, 0, "shift+f2 shift+f1", 0, 0},
    };
    for (const auto& c : cases) {
        headless machine(session(c.x, c.y, std::string(c.keys) + " Z"));
        edit(machine);
        EXPECT_TRUE(cell_shows(c.zx, c.zy, builtin('Z'), c.xm, c.ym)) << c.x << "," << c.y << " " << c.keys;
    }
}

TEST(EditText, ExtendedKeysWithoutAnActionDrawCodeZero)
{
    headless machine(session(0, 0, "f8 home Z"));
    edit(machine);
    EXPECT_TRUE(cell_shows(0, 0, builtin(0)));
    EXPECT_TRUE(cell_shows(8, 0, builtin(0)));
    EXPECT_TRUE(cell_shows(16, 0, builtin('Z')));
}

TEST(EditText, TheLastCellOfTheScreenNeverScrollsIt)
{
    headless machine(session(319, 199, "Y Z"));
    edit(machine);
    EXPECT_TRUE(cell_shows(312, 192, builtin('Y')));
    EXPECT_TRUE(cell_shows(0, 0, builtin('Z')));
    for (int y = 0; y < 192; ++y) {
        for (int x = y < 8 ? 8 : 0; x < 320; ++x) {
            ASSERT_EQ(fb()[320 * y + x], 3) << x << "," << y;
        }
    }
}

TEST(EditText, FunctionKeysChooseTheLoadedFonts)
{
    // After a click at pixel 40 (column 6) the keys, then Z.
    const struct {
        const char* keys;
        bool bold, thin;
        int zx, xm;
    } cases[] = {
        {"f3", true, false, 40, 1},
        {"f3 shift+f2", true, false, 32, 2}, // pixel 40 is in the third 16-pixel cell
        {"f2 A", false, true, 24, 1},        // 4-pixel cells in font 1: column 6 is pixel 20
        {"f2 shift+f3", false, true, 12, 3}, // pixel 20 is in the second 12-pixel cell
        {"f3 f1", false, false, 40, 1},
        {"f5 A f1", false, false, 48, 1}, // font 4 was never loaded: A draws nothing
    };
    for (const auto& c : cases) {
        headless machine(session(40, 0, std::string(c.keys) + " Z"));
        edit(machine, [] {
            loadfont(1, thinfont());
            loadfont(2, boldfont());
        });
        const u8* z = c.bold ? glyph_of(boldfont(), 'Z') : c.thin ? glyph_of(thinfont(), 'Z') : builtin('Z');
        EXPECT_TRUE(cell_shows(c.zx, 0, z, c.xm)) << c.keys;
        if (c.zx == 48) {
            EXPECT_EQ(fb()[40], 3) << c.keys;
        }
    }
}

TEST(EditText, ClicksWhileWaiting)
{
    // A middle click is ignored; a right click while typing only stops it.
    headless machine("wait 10\nbuttons 4\nwait 10\nbuttons 0\n"
                     "wait 10\nmouse 8 8\nbuttons 1\nwait 10\nbuttons 0\n" +
                     test::key_lines("A") + "wait 10\nbuttons 2\nwait 10\nbuttons 0\n" + session(24, 8, "B"));
    edit(machine);
    EXPECT_TRUE(cell_shows(8, 8, builtin('A')));
    EXPECT_TRUE(cell_shows(24, 8, builtin('B')));
}

TEST(EditText, BothButtonsTogetherEndIt)
{
    headless machine("wait 10\nbuttons 3\nwait 10\nbuttons 0\n");
    edit(machine);
}

TEST(EditText, WithoutAMouseDriverReturnsAtOnce)
{
    headless machine("", {.mouse = false});
    edit(machine, [] { setfont(4, 3, 2); });
    i16 font = -1, xm = -1, ym = -1;
    getfont(font, xm, ym);
    EXPECT_EQ((std::vector<i16>{font, xm, ym}), (std::vector<i16>{0, 1, 1})); // as it starts
}

TEST(FontSets, BoldWidensAndThinNarrowsTheBuiltInStrokes)
{
    const auto bold = boldfont(), thin = thinfont();
    for (auto* f : {&bold, &thin}) {
        EXPECT_EQ((*f)[fontheightat], 8);
        EXPECT_EQ((*f)[fontwidthsat + 2 * ('z' - 32)], 8);
    }
    // Built-in "H" rows are ##...##. ; bold ###..### ; thin #....#..
    EXPECT_EQ(builtin('H')[0], 0xC6);
    EXPECT_EQ(glyph_of(bold, 'H')[0], 0xE7);
    EXPECT_EQ(glyph_of(thin, 'H')[0], 0x84);
    // A run of seven loses one pixel.
    EXPECT_EQ(glyph_of(thin, 'E')[0], 0xFC);
}

} // namespace
} // namespace pixola
