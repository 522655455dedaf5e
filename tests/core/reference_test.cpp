// The fast line and image kernels against plain versions kept here: the
// textbook Bresenham loop, one plot per pixel, and putimage pixel by pixel
// through plot. Random screens, random modes and random places.
#include "coretest.h"

#include "pixola/core/image.h"
#include "pixola/core/pixels.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

namespace pixola::testing {
namespace {

class Reference : public CoreTest {
protected:
    std::mt19937 rng{2024};
    std::vector<u8> start = std::vector<u8>(machine::framebytes);

    // A screen with many bkg, fgd and 0 pixels, so that modes 4..7 take both
    // branches; new colours and pixels now and then (building them is dear).
    void scramble()
    {
        u8 rows[8], cpat[64], tile[256];
        for (u8& b : rows) {
            b = static_cast<u8>(rng());
        }
        for (u8& b : cpat) {
            b = static_cast<u8>(rng());
        }
        for (u8& b : tile) {
            b = static_cast<u8>(rng());
        }
        loadmpat(0, rows);
        loadcpat(0, cpat);
        loadtile(tile);
        setfgd(static_cast<i16>(rng() % 256));
        setbkg(static_cast<i16>(rng() % 4 == 0 ? 0 : rng() % 256));
        for (u8& b : start) {
            const unsigned r = rng() % 6;
            b = static_cast<u8>(r == 0 ? getbkg() : r == 1 ? getfgd() : r == 2 ? 0 : rng());
        }
    }
    void restart() { std::copy(start.begin(), start.end(), screen()); }
    std::vector<u8> shot() const { return {screen(), screen() + machine::framebytes}; }
    bool draws_as_plain(i16 x0, i16 y0, i16 x1, i16 y1, i16 colour);
};

// The line as its algorithm is stated: end points clamped, vertical lines
// top down, others from the left, then the error term stepping pixel by pixel.
void stated_line(i16 x0, i16 y0, i16 x1, i16 y1, i16 colour)
{
    clamppoint(x0, y0);
    clamppoint(x1, y1);
    if (x0 == x1) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
            plot(x0, static_cast<i16>(y), colour);
        }
        return;
    }
    if (x1 < x0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int dx = x1 - x0, dy = std::abs(y1 - y0), sy = y1 > y0 ? 1 : -1;
    const bool xmajor = dy <= dx;
    const int major = xmajor ? dx : dy, minor = xmajor ? dy : dx;
    int x = x0, y = y0, e = 2 * minor - major;
    for (int i = 0; i <= major; ++i) {
        plot(static_cast<i16>(x), static_cast<i16>(y), colour);
        if (xmajor) {
            ++x;
        } else {
            y += sy;
        }
        if (e < 0) {
            e += 2 * minor;
        } else {
            e += 2 * minor - 2 * major;
            if (xmajor) {
                y += sy;
            } else {
                ++x;
            }
        }
    }
}

// Whether drawline leaves the screen as the plain line does, both drawn
// over the same start.
bool Reference::draws_as_plain(i16 x0, i16 y0, i16 x1, i16 y1, i16 colour)
{
    restart();
    stated_line(x0, y0, x1, y1, colour);
    const auto want = shot();
    restart();
    drawline(x0, y0, x1, y1, colour);
    return want == shot();
}

TEST_F(Reference, LinesFromOneCornerToEveryPixel)
{
    // Every slope the screen holds, both vertical directions, in mode 0 and
    // in XOR, where a pixel drawn twice or missed would show.
    std::fill(start.begin(), start.end(), 0);
    for (i16 mode : {0, 3}) {
        setwmode(mode);
        for (i16 y0 : {0, 199}) {
            for (int y1 = 0; y1 < 200; y1 += 3) {
                for (int x1 = 0; x1 < 320; ++x1) {
                    ASSERT_TRUE(draws_as_plain(0, y0, static_cast<i16>(x1), static_cast<i16>(y1), 5))
                        << "mode " << mode << ": 0," << y0 << " -> " << x1 << "," << y1;
                }
            }
        }
    }
}

TEST_F(Reference, RandomLinesInEveryMode)
{
    for (int n = 0; n < 3000; ++n) {
        if (n % 100 == 0) {
            scramble();
        }
        const auto mode = static_cast<i16>(rng() % 32);
        setwmode(mode);
        const i16 x0 = any_i16(rng, -30, 350), y0 = any_i16(rng, -30, 230);
        const i16 x1 = any_i16(rng, -30, 350), y1 = any_i16(rng, -30, 230);
        const auto colour = static_cast<i16>(rng());
        ASSERT_TRUE(draws_as_plain(x0, y0, x1, y1, colour))
            << "mode " << mode << ": " << x0 << "," << y0 << " -> " << x1 << "," << y1;
    }
}

TEST_F(Reference, RowsColumnsAndPointsInAnyWindow)
{
    // Straight lines with ends inside, on and just past the edges of random
    // windows (default, narrow, one row or column), mostly in mode 0, where
    // they are stored without the write mode's routines.
    const auto near = [&](i16 first, i16 last) {
        const int r = static_cast<int>(rng() % 4);
        const int v = r == 0   ? first - static_cast<int>(rng() % 3)
                      : r == 1 ? last + static_cast<int>(rng() % 3)
                               : first + static_cast<int>(rng() % (last - first + 1));
        return static_cast<i16>(v);
    };
    for (int n = 0; n < 4000; ++n) {
        if (n % 200 == 0) {
            scramble();
            const bool full = rng() % 3 == 0;
            const int x0 = full ? 0 : static_cast<int>(rng() % 320),
                      y0 = full ? 0 : static_cast<int>(rng() % 200);
            const int x1 = full ? 319 : x0 + static_cast<int>(rng() % (320 - x0));
            const int y1 = full ? 199 : y0 + static_cast<int>(rng() % (200 - y0));
            gfxstate.clipx0 = static_cast<i16>(x0), gfxstate.clipx1 = static_cast<i16>(x1);
            gfxstate.clipy0 = static_cast<i16>(y0), gfxstate.clipy1 = static_cast<i16>(y1);
        }
        const auto mode = static_cast<i16>(rng() % 2 ? 0 : rng() % 32);
        setwmode(mode);
        i16 x0 = near(gfxstate.clipx0, gfxstate.clipx1), y0 = near(gfxstate.clipy0, gfxstate.clipy1);
        i16 x1 = near(gfxstate.clipx0, gfxstate.clipx1), y1 = near(gfxstate.clipy0, gfxstate.clipy1);
        // Rows, columns and points; half the rows and columns a few pixels long.
        const unsigned kind = rng() % 5;
        const bool few = rng() % 2 == 0;
        const int offset = static_cast<int>(rng() % 12) - 6;
        if (kind < 2) {
            y1 = y0;
            if (few) {
                x1 = static_cast<i16>(x0 + offset);
            }
        } else if (kind < 4) {
            x1 = x0;
            if (few) {
                y1 = static_cast<i16>(y0 + offset);
            }
        } else {
            x1 = x0, y1 = y0;
        }
        const auto colour = static_cast<i16>(rng());
        ASSERT_TRUE(draws_as_plain(x0, y0, x1, y1, colour))
            << "mode " << mode << ": " << x0 << "," << y0 << " -> " << x1 << "," << y1 << " window "
            << gfxstate.clipx0 << ".." << gfxstate.clipx1 << ", " << gfxstate.clipy0 << ".."
            << gfxstate.clipy1;
    }
}

// putimage as stated: every pixel of the cropped rectangle through plot,
// read from the image's own top-left corner with its stride; pixels past
// the image's storage are not drawn.
void plain_putimage(i16 x, i16 y, i16 maxw, i16 maxh, const std::vector<i16>& image)
{
    clamppoint(x, y);
    const int bigw = static_cast<u16>(image[0]) / 8, bigh = static_cast<u16>(image[1]);
    const auto held = static_cast<long long>(image.size() - 2) * 2;
    int w = std::min<int>(static_cast<u16>(maxw), bigw);
    int h = std::min<int>(static_cast<u16>(maxh), bigh);
    w = std::min(w, gfxstate.clipx1 + 1 - x);
    h = std::min(h, gfxstate.clipy1 + 1 - y);
    for (int r = 0; r < h; ++r) {
        for (int i = 0; i < w; ++i) {
            if (static_cast<long long>(r) * bigw + i < held) {
                plot(static_cast<i16>(x + i), static_cast<i16>(y + r),
                     getimgpixel(static_cast<i16>(i), static_cast<i16>(r), image));
            }
        }
    }
}

TEST_F(Reference, RandomImagesInEveryMode)
{
    for (int n = 0; n < 6000; ++n) {
        if (n % 100 == 0) {
            scramble();
        }
        // Widths of whole 16-pixel columns as often as any other, so that the
        // keyed modes take their column steps with and without a narrow one.
        const int w =
            rng() % 3 == 0 ? 16 * static_cast<int>(1 + rng() % 4) : 1 + static_cast<int>(rng() % 70);
        const int h = 1 + static_cast<int>(rng() % 40);
        // Now and then the storage ends before the rows it promises, in the
        // middle of a row or at its end.
        const int held = rng() % 8 == 0 ? static_cast<int>(rng() % static_cast<unsigned>(w * h)) : w * h;
        std::vector<i16> image(2 + static_cast<std::size_t>(held + 1) / 2);
        image[0] = static_cast<i16>(8 * w);
        image[1] = static_cast<i16>(h);
        // Runs of 0 and of bkg, so that the transparent modes skip whole words and single bytes.
        auto* bytes = reinterpret_cast<u8*>(image.data() + 2);
        for (int i = 0; i < held; ++i) {
            const unsigned r = rng() % 8;
            bytes[i] = static_cast<u8>(r < 2 ? 0 : r < 4 ? getbkg() : rng());
        }
        const auto mode = static_cast<i16>(rng() % 4 == 0 ? rng() % 32 : 4 + rng() % 2);
        setwmode(mode);
        if (rng() % 4 == 0) {
            const auto x0 = static_cast<i16>(rng() % 320), y0 = static_cast<i16>(rng() % 200);
            gfxstate.clipx0 = x0, gfxstate.clipx1 = static_cast<i16>(x0 + rng() % (320u - x0));
            gfxstate.clipy0 = y0, gfxstate.clipy1 = static_cast<i16>(y0 + rng() % (200u - y0));
        } else {
            gfxstate.clipx0 = 0, gfxstate.clipx1 = machine::lastcolumn;
            gfxstate.clipy0 = 0, gfxstate.clipy1 = machine::lastrow;
        }
        const i16 x = any_i16(rng, -20, 330), y = any_i16(rng, -20, 210);
        const auto maxw = static_cast<i16>(rng() % 3 == 0 ? -1 : rng() % 80);
        const auto maxh = static_cast<i16>(rng() % 3 == 0 ? -1 : rng() % 50);
        restart();
        plain_putimage(x, y, maxw, maxh, image);
        const auto want = shot();
        restart();
        putimage(x, y, maxw, maxh, image, 0);
        ASSERT_TRUE(want == shot()) << "mode " << mode << " " << w << "x" << h << " holding " << held
                                    << " at " << x << "," << y << " in " << gfxstate.clipx0 << ","
                                    << gfxstate.clipy0 << " - " << gfxstate.clipx1 << "," << gfxstate.clipy1;
    }
}

} // namespace
} // namespace pixola::testing
