// Every entry point of the core's pixel, line, span and image code with
// arguments drawn from the whole 16-bit range, and imageblocks whose header
// lies about their size. Run under AddressSanitizer (./run asan) any read or
// write outside the frame buffer or an image's storage stops the test.
#include "coretest.h"

#include "pixola/core/image.h"
#include "pixola/core/pixels.h"

#include <limits>
#include <random>
#include <vector>

namespace pixola::testing {
namespace {

class RandomArguments : public CoreTest {
protected:
    std::mt19937 rng{20240601};

    i16 any() { return any_i16(rng, -8, 330); }
    int any_int() { return static_cast<int>(rng()); }

    // A block of random length whose header says anything at all; the vector
    // holds exactly its elements, so any read past them is caught.
    std::vector<i16> liar()
    {
        std::vector<i16> img(std::uniform_int_distribution<std::size_t>(0, 600)(rng));
        for (i16& v : img) {
            v = static_cast<i16>(rng());
        }
        if (img.size() >= 2 && rng() % 3 != 0) {
            img[0] = static_cast<i16>(8 * (rng() % 64) + rng() % 8);
            img[1] = static_cast<i16>(rng() % 64);
        }
        return img;
    }

    void any_mode()
    {
        setwmode(any());
        setfgd(any());
        setbkg(any());
    }
};

TEST_F(RandomArguments, PixelsLinesAndScansStayOnTheScreen)
{
    for (int i = 0; i < 20000; ++i) {
        any_mode();
        plot(any(), any(), any());
        ASSERT_LE(static_cast<unsigned>(getpixel(any(), any())), 255u);
        drawline(any(), any(), any(), any(), any());
        i16 x = any();
        const i16 from = x, y = any();
        switch (i % 4) {
        case 0:
            seekleftbkg(x, y);
            break;
        case 1:
            seekrightbkg(x, y);
            break;
        case 2:
            seekleftfgd(x, y);
            break;
        default:
            seekrightfgd(x, y);
            break;
        }
        ASSERT_TRUE(x == from || (x >= 0 && x <= 319));
        i16 cx = any(), cy = any();
        clamppoint(cx, cy);
        ASSERT_TRUE(cx >= 0 && cx <= 319 && cy >= 0 && cy <= 199);
        writepixel(cx, cy, static_cast<u8>(any()));
    }
}

TEST_F(RandomArguments, SpansAndRowsStayInTheirBuffers)
{
    std::vector<u8> src(400);
    for (u8& b : src) {
        b = static_cast<u8>(rng());
    }
    for (int i = 0; i < 20000; ++i) {
        any_mode();
        std::vector<i16> list(rng() % 700);
        for (i16& v : list) {
            v = static_cast<i16>(rng() % 8 ? rng() % 256 : rng());
        }
        putspan(any(), any(), list);
        const int n = static_cast<int>(rng() % 401);
        writespan(i % 2 ? any() : any_int(), i % 3 ? any() : any_int(), i % 5 ? n : any_int(),
                  static_cast<u8>(rng()));
        writerow(any(), any(), src.data(), n); // n <= 400: src holds every pixel asked for
    }
}

TEST_F(RandomArguments, ImagesWhoseHeaderLiesAreReadOnlyWhereTheyAre)
{
    for (int i = 0; i < 20000; ++i) {
        any_mode();
        const std::vector<i16> img = liar();
        putimage(any(), any(), any(), any(), img, any());
        ASSERT_LE(static_cast<unsigned>(getimgpixel(any(), any(), img)), 255u);
        ASSERT_LE(static_cast<unsigned>(
                      getimgpixel(static_cast<i16>(rng() % 64), static_cast<i16>(rng() % 64), img)),
                  255u);
    }
}

TEST_F(RandomArguments, PatternStoreTakesAnySlot)
{
    std::vector<u8> bytes(256);
    for (int i = 0; i < 2000; ++i) {
        for (u8& b : bytes) {
            b = static_cast<u8>(rng());
        }
        loadmpat(any(), bytes.data());
        selmpat(any());
        loadcpat(any(), bytes.data());
        selcpat(any());
        loadtile(bytes.data());
        cpattompat(any(), any());
        ASSERT_LT(gfxstate.curmpat, 32);
        ASSERT_LT(gfxstate.curcpat, 4);
        any_mode();
        drawline(any(), any(), any(), any(), any());
        writespan(any(), any(), static_cast<int>(rng() % 330), static_cast<u8>(rng()));
    }
}

} // namespace
} // namespace pixola::testing
