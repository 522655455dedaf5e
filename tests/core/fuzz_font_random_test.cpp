// Text, random numbers, trigonometry and the mouse and palette wrappers with
// arguments drawn from the whole 16-bit range, and font images full of
// noise. Under AddressSanitizer (./run asan) any access outside the frame
// buffer, a font slot or the sine table stops the test.
#include "coretest.h"

#include "pixola/core/font.h"
#include "pixola/core/random.h"
#include "pixola/devices/mouse.h"
#include "pixola/devices/palette.h"
#include "tests/support/headless_fixture.h"

#include <array>
#include <cstdlib>
#include <limits>
#include <random>

namespace pixola::testing {
namespace {

// The seed is fixed and each test gets a fixture of its own, so a failing iteration comes back
// with the same arguments on the next run.
class RandomTextAndDevices : public CoreTest {
protected:
    std::mt19937 rng{20240602};

    i16 any() { return any_i16(rng, -10, 330); }

    // Noise, with a usable height and usable widths two times in three.
    std::array<u8, fontimagebytes> any_font()
    {
        std::array<u8, fontimagebytes> f{};
        for (u8& b : f) {
            b = static_cast<u8>(rng());
        }
        if (rng() % 3 != 0) {
            // Each field takes two bytes. The first gets 1 to 8 and the second is cleared, since
            // noise left there would take the value out of the usable range. This has to follow
            // the noise loop, which would overwrite it.
            f[fontheightat] = static_cast<u8>(1 + rng() % 8);
            f[fontheightat + 1] = 0;
            for (int c = 0; c < 96; ++c) {
                f[fontwidthsat + 2 * c] = static_cast<u8>(1 + rng() % 8);
                f[fontwidthsat + 2 * c + 1] = 0;
            }
        }
        return f;
    }
};

TEST_F(RandomTextAndDevices, TextCellsStayOnTheScreenInTheirTwoColours)
{
    for (int i = 0; i < 20000; ++i) {
        // The first load may name any slot at all; the second goes to 1..6, so a real slot gets
        // new noise each time.
        if (i % 64 == 0) {
            loadfont(any(), any_font());
            loadfont(static_cast<i16>(1 + rng() % 6), any_font());
        }
        // Plain draws would seldom hit a valid slot or magnification, so about half come from 0..6
        // and 0..8. The 0 magnification is deliberate: getfont must still report 1 to 8.
        setfont(rng() & 1 ? any() : static_cast<i16>(rng() % 7), any(),
                rng() & 1 ? any() : static_cast<i16>(rng() % 9));
        i16 font = 0, xm = 0, ym = 0;
        getfont(font, xm, ym);
        ASSERT_TRUE(font >= 0 && font <= 6 && xm >= 1 && xm <= 8 && ym >= 1 && ym <= 8);
        setfgd(1);
        setbkg(2);
        // The mode is random, yet no pixel may end above 2. Text written through mode 3 could
        // leave 1 ^ 2 = 3, which the scan below would catch.
        setwmode(any());
        gchar(any(), any(), any());
        if (i % 100 == 0) {
            for (int p = 0; p < machine::framebytes; ++p) {
                ASSERT_LE(screen()[p], 2) << "pixel " << p;
            }
        }
    }
}

TEST_F(RandomTextAndDevices, RandomNumbersAndProductsStayInRange)
{
    for (int i = 0; i < 100000; ++i) {
        const i16 n = any();
        const i16 r = rndint(n);
        // The bound is unsigned: n = -1 allows results up to 65534. For n = 0 no result can lie
        // below the bound, so only the call itself is exercised.
        if (n != 0) {
            ASSERT_LT(static_cast<u16>(r), static_cast<u16>(n));
        }
        const i16 v = any(), angle = any();
        const i16 s = mulsin(v, angle), c = mulcos(v, angle);
        // For -32768 the two calls are still made, but their results are not compared.
        if (v != std::numeric_limits<i16>::min()) {
            ASSERT_LE(std::abs(s), std::abs(v));
            ASSERT_LE(std::abs(c), std::abs(v));
        }
    }
}

TEST_F(RandomTextAndDevices, MouseAndPaletteWrappersTakeAnyArguments)
{
    test::headless_options o;
    // The same calls run on a fresh machine with a mouse and then without one, while rng simply
    // carries on.
    for (bool present : {true, false}) {
        o.mouse = present;
        test::headless machine("", o);
        machine.run([&] {
            std::array<u16, 32> masks{};
            for (int i = 0; i < 2000; ++i) {
                i16 a = any(), b = any(), c = any(), d = any();
                switch (i % 8) {
                case 0:
                    mouseinit(a, b);
                    break;
                case 1:
                    mouselimits(a, b, c, d);
                    break;
                case 2:
                    mouseset(a, b);
                    mousepos(a, b, c);
                    break;
                case 3:
                    mousesetraw(a, b);
                    mouseposraw(a, b, c);
                    break;
                case 4:
                    mousepresses(a, b, c, d);
                    mousereleases(a, b, c, d);
                    break;
                case 5:
                    mousecursor(a, b, masks);
                    mouseshow();
                    mousehide();
                    mousewaitup();
                    break;
                case 6:
                    setrgb(a, b, c, d);
                    getrgb(any(), b, c, d);
                    ASSERT_TRUE(b <= 63 && c <= 63 && d <= 63);
                    break;
                default: {
                    // One string in four has exactly palbytes characters, the others 0 to 1599.
                    // getpal meets it first, and setpal gets whatever getpal leaves in it.
                    palstring p(rng() % 4 == 0 ? palbytes : rng() % 1600, static_cast<char>(rng()));
                    getpal(p);
                    setpal(p);
                    greypal();
                    break;
                }
                }
            }
        });
    }
}

} // namespace
} // namespace pixola::testing
