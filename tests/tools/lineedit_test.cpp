/*
 * Drives cellkey and editline on a headless machine whose keys and mouse buttons come from a
 * script, and checks what they return, draw and sound. Each test does its graphics work inside
 * run, where setgraphics comes first, and reads the recorded texts and sounds after it. Screen
 * checks go straight to the framebuffer: a pattern is copied before the call to reveal pixels not
 * put back, or a text cell is compared with the character set.
 */
#include "pixola/tools/lineedit.h"

#include "pixola/core/gfxstate.h"
#include "platform/helpers/charset.h"
#include "platform/services/keycodes.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"
#include "tests/tools/editscript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pixola {
namespace {

using test::headless;

std::uint8_t* fb() { return machine::framebuffer(); }

// A screen where every pixel differs from its neighbours.
void fill_pattern()
{
    for (int i = 0; i < machine::framebytes; ++i) {
        // One pixel to the right adds 7 and one line down adds 320 * 7 + 1 = 2241, which is 193
        // modulo 256, so the byte changes in both directions.
        fb()[i] = static_cast<std::uint8_t>(i * 7 + i / 320);
    }
}

// Whether text cell (row, col) shows ch in the colour ink on colour 0.
bool cell_shows(int row, int col, unsigned char ch, int ink)
{
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool set = charset_8x8[ch][y] & (0x80 >> x);
            if (fb()[(8 * (row - 1) + y) * 320 + 8 * (col - 1) + x] != (set ? ink : 0)) {
                return false;
            }
        }
    }
    return true;
}

TEST(CellKey, MarksTheCellWhileWaitingAndRestoresItAndTheWriteMode)
{
    const auto shot = std::filesystem::temp_directory_path() / "cellkey_marked.bin";
    // The shot falls between the start of the wait and the key, so it catches the cell while it is
    // marked.
    headless machine("wait 20\nshot " + shot.string() + "\nkey q\n");
    std::vector<std::uint8_t> before, marked(machine::framebytes);
    std::string key;
    machine.run([&] {
        setgraphics();
        fill_pattern();
        before.assign(fb(), fb() + machine::framebytes);
        setwmode(1);
        key = cellkey(2, 3, 16, 24);
        EXPECT_EQ(getwmode(), 1);
    });
    EXPECT_EQ(key, "q");
    EXPECT_TRUE(std::equal(before.begin(), before.end(), fb()));
    std::ifstream in(shot, std::ios::binary);
    in.read(reinterpret_cast<char*>(marked.data()), machine::framebytes);
    ASSERT_TRUE(in);
    in.close();
    std::filesystem::remove(shot);
    // The cell of a 16 x 24 grid at row 2, column 3: pixels 32..47, 24..47.
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const bool inside = x >= 32 && x <= 47 && y >= 24 && y <= 47;
            const auto i = static_cast<std::size_t>(320 * y + x);
            // Marking flips the low three bits, so colour 10 shows as 13, and the same flip again
            // would give 10 back.
            ASSERT_EQ(marked[i], inside ? before[i] ^ 7 : before[i]) << x << "," << y;
        }
    }
}

TEST(CellKey, ButtonsOtherThanTheLeftOneGiveEsc)
{
    // The number after buttons is a set of bits, 1 for left, 2 for right and 4 for middle, so 3 is
    // left and right together.
    const struct {
        const char* script;
        std::string key;
    } cases[] = {
        {"buttons 1\nwait 50\nkey x\n", "x"},       // the left button alone is no key
        {"buttons 2\n", std::string(1, keys::esc)}, // right
        {"buttons 4\n", std::string(1, keys::esc)}, // middle
        {"buttons 3\n", std::string(1, keys::esc)}, {"key left\n", keys::extended(keys::scan::left)},
    };
    for (const auto& c : cases) {
        headless machine(c.script);
        machine.run([&] {
            setgraphics();
            EXPECT_EQ(cellkey(1, 1, 8, 8), c.key) << c.script;
        });
    }
}

TEST(CellKey, CellsOffTheScreenAreClampedAndPutBack)
{
    const struct {
        i16 row, col, w, h;
    } cases[] = {{1, 41, 8, 8}, {26, 1, 8, 8}, {-3, -7, 8, 8}, {2, 2, 32767, 32767}, {1, 1, 0, 0}};
    for (const auto& c : cases) {
        headless machine("key a\n");
        machine.run([&] {
            setgraphics();
            fill_pattern();
            const std::vector<std::uint8_t> before(fb(), fb() + machine::framebytes);
            EXPECT_EQ(cellkey(c.row, c.col, c.w, c.h), "a");
            EXPECT_TRUE(std::equal(before.begin(), before.end(), fb())) << c.row << "," << c.col;
        });
    }
}

TEST(CellKey, AKeyTypedWithTheRightButtonDownIsLost)
{
    headless machine("key a\nbuttons 2\n");
    machine.run([] {
        setgraphics();
        EXPECT_EQ(cellkey(1, 1, 8, 8), std::string(1, keys::esc));
        // The empty string shows that the a was taken and not left for the next reader.
        EXPECT_EQ(readkey(), "");
    });
}

struct edit_case {
    const char* keys;
    const char* text;
    i16 exitcode;
    int tones = 0;
    int beeps = 0;
};

TEST(EditLine, EveryKeyOfTheTable)
{
    // The text keeps its three places whatever is typed. In "right ins X Y", X pushes B into the
    // last place and C out, then Y pushes B out, which leaves AXY.
    const edit_case cases[] = {
        {"X enter", "XBC", 1},
        {"right right X Y enter", "ABY", 1}, // the last place is replaced again
        {"z space enter", "z C", 1},
        {"ins X enter", "XAB", 1},
        {"right ins X Y enter", "AXY", 1},
        {"right right ins X Y enter", "ABY", 1}, // inserting in the last place
        {"ins ins X enter", "XBC", 1},
        {"right del enter", "AC ", 1},
        {"right right del enter", "AB ", 1},
        {"right right del Z enter", "ABZ", 1}, // Del at the end stays there
        {"right ctrl+left enter", "BC ", 1},
        {"right ctrl+left X enter", "XC ", 1}, // and moves to the start
        {"right ctrl+right enter", "A  ", 1},
        {"ctrl+right enter", "   ", 1},
        {"backspace enter", "ABC", 1, 1},
        {"left enter", "ABC", 1, 1},
        {"ctrl+s enter", "ABC", 1, 1},
        {"right backspace X enter", "XBC", 1}, // Backspace only moves
        {"right left X enter", "XBC", 1},
        {"right ctrl+s X enter", "XBC", 1},
        {"right right right Z enter", "ABZ", 1, 1},
        {"ctrl+d ctrl+d ctrl+d Z enter", "ABZ", 1, 1},
        {"{ ~ enter", "ABC", 1, 0, 2}, // codes above 122 are not printable
        {"ctrl+a tab f1 home enter", "ABC", 1, 0, 4},
        {"pgdn", "ABC", 1},
        {"pgup", "ABC", 2},
        {"esc", "ABC", 3},
        {"ctrl+end", "ABC", 4},
    };
    for (const auto& c : cases) {
        headless machine(test::key_lines(c.keys));
        std::string text = "ABC";
        // No row expects -1, so an exit code that is never set fails.
        i16 exitcode = -1;
        const auto status = machine.run([&] {
            setgraphics();
            editline(exitcode, 5, 10, text);
        });
        EXPECT_FALSE(status) << c.keys;
        EXPECT_EQ(text, c.text) << c.keys;
        EXPECT_EQ(exitcode, c.exitcode) << c.keys;
        EXPECT_EQ(test::error_tones(machine), c.tones) << c.keys;
        EXPECT_EQ(test::beeps(machine), c.beeps) << c.keys;
    }
}

TEST(EditLine, ARightClickFinishesWithTheTextAsEdited)
{
    // The pause lets X be edited in before the click ends the call.
    headless machine("key X\nwait 20\nbuttons 2\n");
    std::string text = "ABC";
    i16 exitcode = 0;
    machine.run([&] {
        setgraphics();
        editline(exitcode, 5, 10, text);
    });
    EXPECT_EQ(text, "XBC");
    EXPECT_EQ(exitcode, editcancel);
}

TEST(EditLine, ShowsTheFieldInTheTextColourAndPutsTheCursorBack)
{
    headless machine("key x\nkey enter\n");
    std::string text = "abc";
    machine.run([&] {
        setgraphics();
        textcolour(12);
        // The cursor starts away from the field, so finding it here afterwards proves it was put
        // back.
        textpos(7, 9);
        i16 exitcode = 0;
        editline(exitcode, 3, 20, text);
        EXPECT_EQ(cursorrow(), 7);
        EXPECT_EQ(cursorcol(), 9);
    });
    // One drawing on entry and one after x; Enter draws nothing more.
    EXPECT_EQ(machine.texts(), (std::vector<std::string>{"abc", "xbc"}));
    EXPECT_NE(machine.events("text")[0].find("\"row\":3,\"col\":20,\"colour\":12"), std::string::npos);
    EXPECT_TRUE(cell_shows(3, 20, 'x', 12));
    EXPECT_TRUE(cell_shows(3, 22, 'c', 12));
}

TEST(EditLine, AnEmptyTextBeepsAndReadsNoKey)
{
    headless machine("key a\n");
    std::string text;
    i16 exitcode = -1;
    machine.run([&] {
        setgraphics();
        editline(exitcode, 1, 1, text);
        // The scripted key is still there, so editline returned without reading it.
        EXPECT_EQ(readkey(), "a");
    });
    EXPECT_EQ(exitcode, 0);
    EXPECT_EQ(test::beeps(machine), 1);
    EXPECT_TRUE(machine.texts().empty());
}

TEST(EditLine, AFieldEndingInTheLastCellDoesNotScroll)
{
    headless machine(test::key_lines("right right X right Y enter"));
    std::string text = "ABC";
    std::vector<std::uint8_t> top;
    machine.run([&] {
        setgraphics();
        fill_pattern();
        // The 24 text rows above the field, 61440 bytes. A scroll would move the pattern in them,
        // while row 25 itself may change.
        top.assign(fb(), fb() + 24 * 8 * 320);
        i16 exitcode = 0;
        editline(exitcode, 25, 38, text);
    });
    EXPECT_EQ(text, "ABY");
    EXPECT_EQ(test::error_tones(machine), 1);
    EXPECT_TRUE(std::equal(top.begin(), top.end(), fb()));
    EXPECT_TRUE(cell_shows(25, 38, 'A', 15));
    EXPECT_TRUE(cell_shows(25, 40, 'Y', 15));
}

} // namespace
} // namespace pixola
