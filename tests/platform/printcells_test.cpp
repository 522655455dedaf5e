/*
 * Checks how printcells places text at the last cell and at a row's end, against printtext, which
 * scrolls there. Each test opens a headless machine, sets graphics mode and a cursor position,
 * then prints. Results are read back from the framebuffer, the cursor and, in one test, the
 * machine's text record.
 */
#include "platform/helpers/charset.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"
#include "tests/support/headless_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pixola {
namespace {

// Whether text cell (row, col) shows character ch in colour ink on colour 0.
bool cell_shows(int row, int col, unsigned char ch, int ink)
{
    const auto* fb = machine::framebuffer();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Rows and columns count from 1 and bit 7 is the leftmost pixel: cell (25, 40) ends at
            // 199 * 320 + 319 = 63999.
            const bool set = charset_8x8[ch][y] & (0x80 >> x);
            if (fb[(8 * (row - 1) + y) * 320 + 8 * (col - 1) + x] != (set ? ink : 0)) {
                return false;
            }
        }
    }
    return true;
}

TEST(PrintCells, TheLastCellOfTheScreenIsWrittenInPlace)
{
    test::headless machine;
    setgraphics();
    machine::framebuffer()[0] = 9; // scrolling would lose it
    textcolour(14);
    textpos(25, 38);
    // A, B and C take columns 38 to 40; D and E have no cell left and are dropped.
    printcells("ABCDE");
    EXPECT_EQ(machine::framebuffer()[0], 9);
    EXPECT_TRUE(cell_shows(25, 38, 'A', 14));
    EXPECT_TRUE(cell_shows(25, 40, 'C', 14));
    EXPECT_EQ(cursorrow(), 25);
    EXPECT_EQ(cursorcol(), 40);
    // Only what was drawn is reported.
    EXPECT_EQ(machine.texts(), std::vector<std::string>{"ABC"});
}

TEST(PrintCells, OtherRowsWrapAsPrintTextDoes)
{
    test::headless machine;
    setgraphics();
    textpos(3, 39);
    printcells("xyz");
    EXPECT_TRUE(cell_shows(3, 40, 'y', 15));
    EXPECT_TRUE(cell_shows(4, 1, 'z', 15));
    EXPECT_EQ(cursorrow(), 4);
    EXPECT_EQ(cursorcol(), 2);
}

TEST(PrintCells, PrintTextAtTheLastCellStillScrolls)
{
    test::headless machine;
    setgraphics();
    // Scrolling by one text row moves this pixel up eight lines, to index 0.
    machine::framebuffer()[8 * 320] = 9; // first pixel of text row 2
    textpos(25, 40);
    printtext("A", false);
    EXPECT_EQ(machine::framebuffer()[0], 9);
}

} // namespace
} // namespace pixola
