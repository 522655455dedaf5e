/*
 * Checks where gprt puts text, what it leaves untouched, and how flushkeys empties the key queue.
 * The gprt tests fill the screen with colour 77, which the text does not use, so a pixel that is
 * no longer 77 was painted. The flushkeys test runs on a scripted headless machine and measures
 * waiting by that machine's clock.
 */
#include "pixola/routines/text.h"

#include "pixola/core/font.h"
#include "platform/services/runtime.h"
#include "tests/support/screen_fixture.h"

#include <string>

namespace pixola::test {
namespace {

class gprttest : public screen_test {
protected:
    gprttest() { clear(77); }
    // Whether the 8 x 8 cell at (x, y) was painted (paper and ink, no 77 left).
    static bool painted(int x, int y)
    {
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                if (at(x + c, y + r) == 77) {
                    return false;
                }
            }
        }
        return true;
    }
};

TEST_F(gprttest, LineFromColumnOneHoldsThirtyNineCharacters)
{
    gprt(1, 1, std::string(45, 'W'));
    for (int cell = 0; cell < 39; ++cell) {
        EXPECT_TRUE(painted(8 * cell, 0)) << cell;
    }
    // The exact total also rules out a fortieth character and any wrap into the next row.
    EXPECT_EQ(count_not(77), 39 * 64);
}

TEST_F(gprttest, LastColumnShowsOnlyTheFirstCharacter)
{
    // The row comes before the column, both counted from 1: row 25, column 40 is the cell at x =
    // 39 * 8 = 312, y = 24 * 8 = 192.
    gprt(25, 40, "AB");
    EXPECT_TRUE(painted(312, 192));
    EXPECT_EQ(count_not(77), 64);

    // The cell holds font 0's glyph, as gchar draws it.
    const auto drawn = snapshot();
    clear(77);
    gchar(312, 192, 'A');
    EXPECT_TRUE(showing(drawn));
}

TEST_F(gprttest, CallersFontIsKept)
{
    struct row {
        i16 font, xm, ym;
        const char* text;
    };
    for (const row& r : {row{3, 2, 2, "Hi"}, row{0, 3, 1, "Hi"}, row{3, 2, 2, ""}}) {
        clear(77);
        setfont(r.font, r.xm, r.ym);
        gprt(2, 3, r.text);
        i16 f = 0, xm = 0, ym = 0;
        getfont(f, xm, ym);
        EXPECT_EQ(f, r.font);
        EXPECT_EQ(xm, r.xm);
        EXPECT_EQ(ym, r.ym);
        const bool some = *r.text != '\0';
        // Two characters cover two 8 x 8 cells whatever font and sizes the caller had set; an
        // empty text paints nothing but must keep the settings as well.
        EXPECT_EQ(count_not(77), some ? 2 * 64 : 0);
        if (some) {
            EXPECT_TRUE(painted(16, 8));
            EXPECT_TRUE(painted(24, 8));
        }
    }
}

TEST_F(gprttest, GlyphsUseForegroundOnBackground)
{
    setfgd(9);
    setbkg(4);
    setwmode(3);
    // The solid glyph shows the foreground in opposite corners of the cell, and the space below
    // shows that the background is painted too.
    gprt(1, 1, std::string(1, '\xDB')); // the solid block of the built-in set
    EXPECT_EQ(at(0, 0), 9);
    EXPECT_EQ(at(7, 7), 9);
    gprt(1, 2, " ");
    EXPECT_EQ(at(8, 0), 4);
    EXPECT_EQ(getwmode(), 3);
}

TEST(flushkeys, ConsumesEveryWaitingKeyAndNeverWaits)
{
    headless machine("key a\nkey f1\nkey enter\nwait 200\nkey c\n");
    const auto status = machine.run([&] {
        flushkeys();
        // The script's pause comes before the last key, so a clock still under 200 ms shows that
        // flushkeys did not wait for it.
        EXPECT_LT(machine.nowus(), 200'000);
        EXPECT_EQ(readkey(), "");
        EXPECT_EQ(getkey(), "c");
        const auto before = machine.nowus();
        flushkeys();
        EXPECT_LT(machine.nowus() - before, 10'000);
    });
    EXPECT_FALSE(status);
}

} // namespace
} // namespace pixola::test
