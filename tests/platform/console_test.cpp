/*
 * Checks printed numbers, text output, the standard colours and line input on the headless
 * machine. Output is judged in three ways: by the text events the machine records, by the cursor
 * position and by the pixels or colour registers left behind. Each test or table row starts with a
 * new machine, so cursor, colours and screen carry nothing over. Input comes from a key script
 * given to the machine's constructor.
 */
#include "platform/helpers/charset.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"
#include "tests/support/headless_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pixola {
namespace {

using strings = std::vector<std::string>;

TEST(Numbers, SignPlaceDigitsAndBlank)
{
    // A number that is not negative has a blank in the sign's place. The lowest value is written
    // as -2147483647 - 1 because 2147483648 does not fit an int before the minus is applied.
    const struct {
        std::int32_t n;
        const char* printed;
    } cases[] = {
        {5, " 5 "},           {-5, "-5 "}, {0, " 0 "}, {32767, " 32767 "}, {-2147483647 - 1, "-2147483648 "},
        {100000, " 100000 "},
    };
    for (const auto& c : cases) {
        test::headless machine;
        printnum(c.n, false);
        EXPECT_EQ(machine.texts(), strings{c.printed}) << c.n;
        // numtext gives the sign place and the digits but not the blank that printnum adds after
        // them.
        EXPECT_EQ(numtext(c.n) + " ", c.printed);
    }
}

TEST(Numbers, PrintUsingFillsEachRunOfHashes)
{
    // Each run of # takes the next number, set to the right in the run's width: 64 in #### becomes
    // two blanks and 64, and 0 in ##### becomes four blanks and 0.
    const struct {
        const char* format;
        std::initializer_list<std::int32_t> numbers;
        const char* printed;
    } cases[] = {
        {" Level ##  -- #### Shots - ##### Score", {5, 64, 0}, " Level  5  --   64 Shots -     0 Score"},
        {"#", {-3}, "%-3"},            // too wide for its field: printed whole, marked
        {"## and ##", {7}, " 7 and "}, // no number left: the print stops at the field
        {"no fields", {1}, "no fields"},
    };
    for (const auto& c : cases) {
        test::headless machine;
        printusing(c.format, c.numbers);
        EXPECT_EQ(machine.texts(), strings{c.printed}) << c.format;
    }
}

TEST(Console, TextEventsCarryWhereAndInWhatColour)
{
    test::headless machine;
    setgraphics();
    textpos(3, 38);
    // Only the low eight bits of the colour count: 300 - 256 = 44, as the event shows.
    textcolour(300);
    printtext("abcd");
    printtext("x", false);
    // One event for each call, even where the text wraps, carrying the position at which the text
    // began.
    ASSERT_EQ(machine.events("text").size(), 2u);
    EXPECT_NE(machine.events("text")[0].find("\"row\":3,\"col\":38,\"colour\":44,\"text\":\"abcd\""),
              std::string::npos);
    // "abcd" wrapped after column 40 to row 4; the line end then moved to row 5.
    EXPECT_NE(machine.events("text")[1].find("\"row\":5,\"col\":1,"), std::string::npos);
    EXPECT_EQ(cursorrow(), 5);
    // Printed without a line end, "x" leaves the cursor right behind it.
    EXPECT_EQ(cursorcol(), 2);
}

TEST(Console, FullLineEndsOnlyOnce)
{
    test::headless machine;
    // Forty characters fill the row exactly. The wrap and the line end must count as one step, or
    // the cursor would stand in row 3.
    printtext(std::string(40, 'x'));
    EXPECT_EQ(cursorrow(), 2);
    EXPECT_EQ(cursorcol(), 1);
}

TEST(Console, GlyphsAreDrawnInTheTextColourOverColourZero)
{
    test::headless machine;
    setgraphics();
    // Colour 9 everywhere shows that a glyph's cell is written whole: pixels without ink turn to 0
    // instead of keeping the 9.
    std::fill_n(machine::framebuffer(), machine::framebytes, 9);
    textpos(2, 3);
    textcolour(15);
    printtext("A", false);
    const auto* fb = machine::framebuffer();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The highest bit of a glyph's row is its leftmost pixel. Text row 2, column 3 starts
            // at y = 8, x = 16.
            const bool ink = charset_8x8['A'][y] & (0x80 >> x);
            EXPECT_EQ(fb[(8 + y) * 320 + 16 + x], ink ? 15 : 0);
        }
    }
    EXPECT_EQ(fb[8 * 320 + 24], 9); // the next cell is untouched
}

TEST(Console, TheLastRowScrollsTheScreenUp)
{
    test::headless machine;
    textpos(25, 1);
    machine::framebuffer()[8 * 320] = 7; // first pixel of text row 2
    printtext("z");
    EXPECT_EQ(cursorrow(), 25);
    // The line end in row 25 moves the picture up by one text row of 8 pixels, so the pixel from y
    // = 8 arrives at y = 0.
    EXPECT_EQ(machine::framebuffer()[0], 7);
    // Row 25 starts at y = 192 and comes up blank; the "z" has moved to row 24.
    EXPECT_EQ(machine::framebuffer()[24 * 8 * 320], 0);
}

TEST(Console, OutOfRangePositionsAreClamped)
{
    test::headless machine;
    textpos(0, 99);
    // Rows start at 1 and columns run from 1 to 40, so 0 becomes 1 and 99 becomes 40.
    EXPECT_EQ(cursorrow(), 1);
    EXPECT_EQ(cursorcol(), 40);
    textpos(-5, -5);
    EXPECT_EQ(cursorcol(), 1);
}

TEST(Console, ClearScreenBlanksAndHomes)
{
    test::headless machine;
    textpos(10, 10);
    machine::framebuffer()[1234] = 5;
    clearscreen();
    EXPECT_EQ(machine::framebuffer()[1234], 0);
    EXPECT_EQ(cursorrow(), 1);
    EXPECT_EQ(cursorcol(), 1);
}

TEST(Console, SetGraphicsFailsWithoutTheMode)
{
    test::headless machine("", {.display = false});
    EXPECT_FALSE(setgraphics());
    // The second machine is made while the first still exists, and setgraphics answers for the
    // newer one.
    test::headless other;
    EXPECT_TRUE(setgraphics());
}

TEST(Console, SetGraphicsLoadsTheStandardColours)
{
    const struct {
        int reg, red, green, blue;
    } cases[] = {
        {1, 0, 0, 42},    {6, 42, 21, 0},    {15, 63, 63, 63}, {17, 5, 5, 5},    {23, 24, 24, 24},
        {31, 63, 63, 63}, {32, 0, 0, 63},    {36, 63, 0, 63},  {40, 63, 0, 0},   {44, 63, 63, 0},
        {48, 0, 63, 0},   {52, 0, 63, 63},   {55, 0, 16, 63},  {57, 39, 31, 63}, {104, 0, 0, 28},
        {199, 0, 4, 16},  {247, 11, 12, 16}, {248, 0, 0, 0},   {255, 0, 0, 0},
    };
    test::headless machine;
    // Register 40 is spoiled first, so its row in the table passes only if setgraphics writes it
    // again.
    machine::dacwrite(40, 1, 2, 3);
    setgraphics();
    for (const auto& c : cases) {
        // 99 lies outside the registers' range of 0 to 63, so a read that set nothing would not
        // match.
        std::uint8_t r = 99, g = 99, b = 99;
        machine::dacread(c.reg, r, g, b);
        EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{c.red, c.green, c.blue})) << c.reg;
    }
}

TEST(InputLine, ReadsOneItemAndRefusesTwo)
{
    // Blanks around an item are dropped, quotes protect a comma and are removed, and an arrow key
    // adds nothing. A bare comma makes two items, which asks for the line again.
    const struct {
        const char* script;
        const char* item;
        int redos;
    } cases[] = {
        {"type   hello  \nkey enter\n", "hello", 0},
        {"type \"a,b\"\nkey enter\n", "a,b", 0},
        {"type ab\nkey backspace\ntype c\nkey enter\n", "ac", 0},
        {"key left\ntype x\nkey enter\n", "x", 0},
        {"type 1,2\nkey enter\ntype 3\nkey enter\n", "3", 1},
    };
    for (const auto& c : cases) {
        test::headless machine(c.script);
        // The old content must be replaced, not added to.
        std::string item = "old";
        EXPECT_FALSE(machine.run([&] { inputline(item); })) << c.script;
        EXPECT_EQ(item, c.item) << c.script;
        int redos = 0;
        for (const auto& t : machine.texts()) {
            redos += t == "Redo from start";
        }
        EXPECT_EQ(redos, c.redos) << c.script;
    }
}

TEST(InputLine, EchoesAtTheCursorAndStaysOnTheLine)
{
    test::headless machine("type hi\nkey enter\n");
    textpos(4, 7);
    std::string item;
    machine.run([&] { inputline(item); });
    // Each key is echoed as it is typed, as a text event of its own.
    EXPECT_EQ(machine.texts(), (strings{"h", "i"}));
    EXPECT_NE(machine.events("text")[0].find("\"row\":4,\"col\":7,"), std::string::npos);
    // Enter does not move to the next row: two characters from column 7 leave the cursor at row 4,
    // column 9.
    EXPECT_EQ(cursorrow(), 4);
    EXPECT_EQ(cursorcol(), 9);
}

} // namespace
} // namespace pixola
