// brushline's plain brush, stretchimage and the flood fills against plain versions kept here, on
// random inputs: the line as one plot a Bresenham step, the scaler as one getimgpixel per target pixel, the
// fills as their steps followed by the painter's own sort.
#include "pixola/core/gfxstate.h"
#include "pixola/core/image.h"
#include "pixola/core/pixels.h"
#include "pixola/routines/floodfill.h"
#include "pixola/routines/polygon.h"
#include "pixola/routines/stretch.h"
#include "platform/services/runtime.h"
#include "tests/support/plainline.h"
#include "tests/support/screen_fixture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

namespace pixola::test {
namespace {

using referencetest = screen_test;

// The scaler as stated, one image read per target pixel, and only the
// pixels on the screen stored.
void plain_stretch(i16 x0, i16 y0, i16 x1, i16 y1, const std::vector<i16>& image)
{
    if (x0 > x1) {
        std::swap(x0, x1);
    }
    if (y0 > y1) {
        std::swap(y0, y1);
    }
    const std::int32_t iw = image[0] / 8, ih = image[1];
    if (iw <= 0 || ih <= 0) {
        return;
    }
    const std::int32_t sx = iw * 65536 / (x1 - x0 + 1), sy = ih * 65536 / (y1 - y0 + 1);
    std::int32_t fy = 0;
    for (int y = y0; y <= y1; ++y, fy += sy) {
        std::int32_t fx = 0;
        for (int x = x0; x <= x1; ++x, fx += sx) {
            if (x >= 0 && x < 320 && y >= 0 && y < 200) {
                machine::framebuffer()[320 * y + x] = static_cast<u8>(
                    getimgpixel(static_cast<i16>(fx >> 16), static_cast<i16>(fy >> 16), image));
            }
        }
    }
}

TEST_F(referencetest, StretchOfRandomImagesToRandomRectangles)
{
    std::mt19937 rng(5);
    const auto pick = [&](int lo, int hi) {
        return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1));
    };
    std::vector<std::uint8_t> start(machine::framebytes);
    for (auto& b : start) {
        b = static_cast<std::uint8_t>(rng());
    }
    for (int n = 0; n < 1500; ++n) {
        // Halving and same-size copies (whole column steps) come up often.
        const int w = pick(1, 90), h = pick(1, 60);
        std::vector<i16> image(2 + static_cast<std::size_t>(w * h + 1) / 2);
        for (std::size_t i = 2; i < image.size(); ++i) {
            image[i] = static_cast<i16>(rng());
        }
        image[0] = static_cast<i16>(8 * w);
        image[1] = static_cast<i16>(h);
        if (rng() % 5 == 0) {
            image.resize(2 + rng() % (image.size() - 1)); // a span that ends early
        }
        const unsigned shape = rng() % 4;
        const int tw = shape == 0 ? w : shape == 1 ? std::max(1, w / 2) : pick(1, 340);
        const int th = shape == 0 ? h : shape == 1 ? std::max(1, h / 2) : pick(1, 220);
        const auto x0 = static_cast<i16>(pick(-40, 330)), y0 = static_cast<i16>(pick(-40, 210));
        const auto x1 = static_cast<i16>(x0 + tw - 1), y1 = static_cast<i16>(y0 + th - 1);
        std::copy(start.begin(), start.end(), fb());
        plain_stretch(x0, y0, x1, y1, image);
        const auto want = snapshot();
        std::copy(start.begin(), start.end(), fb());
        i16 a = x1, b = y0, c = x0, d = y1; // corners in either order
        stretchimage(a, b, c, d, image);
        ASSERT_TRUE(want == snapshot())
            << w << "x" << h << " to " << x0 << "," << y0 << " - " << x1 << "," << y1;
    }
}

// The fills as their driver was first built: the steps run to the end, then
// the list as recorded goes to fillspans, which checks and sorts it. Random
// pictures and every gradient, so that the painter's order shows.
TEST_F(referencetest, FillsPaintWhatTheirStepsAndThePainterPaint)
{
    setgraphics(); // the fills poll keys; a display that changes keeps them from stalling
    std::mt19937 rng(11);
    for (int n = 0; n < 60; ++n) {
        std::vector<std::uint8_t> picture(machine::framebytes);
        const unsigned density = 5 + rng() % 40;
        for (auto& b : picture) {
            b = rng() % 100 < density ? 4 : static_cast<std::uint8_t>(1 + rng() % 2);
        }
        const auto x = static_cast<i16>(rng() % 320), y = static_cast<i16>(rng() % 200);
        const bool border = n % 2 == 1;
        const fillinfo ff{0, static_cast<i16>(n % 4 == 0 ? 0 : -1), static_cast<i16>(rng() % 2 ? -1 : 0),
                          static_cast<i16>(n % 3)};
        setfgd(20);
        setbkg(4);
        std::copy(picture.begin(), picture.end(), fb());
        {
            seedstack stack{{x, y, -1, static_cast<i16>(x + 1), static_cast<i16>(x - 1)}};
            spanlist list;
            const i16 kept = getfgd();
            if (!border) {
                setfgd(getpixel(x, y));
            }
            while (!stack.empty()) {
                border ? borderstep(stack, list) : floodstep(stack, list);
            }
            setfgd(kept);
            setwmode(0);
            const auto count = static_cast<i16>(list.size());
            fillspans(list, count, static_cast<i16>(count - 1), x, y, ff);
        }
        const auto want = snapshot();
        std::copy(picture.begin(), picture.end(), fb());
        setwmode(0);
        border ? borderfill(x, y, ff) : floodfill(x, y, ff);
        ASSERT_TRUE(want == snapshot()) << (border ? "borderfill" : "floodfill") << " from " << x << "," << y;
    }
}

// A line as brushline's single-pixel brush was first built: Bresenham from
// the first end, one plot a step, x the major axis only when strictly wider.
void plain_brushline(int x0, int y0, int x1, int y1, i16 colour)
{
    plain_line::walk(x0, y0, x1, y1,
                     [colour](int x, int y) { plot(static_cast<i16>(x), static_cast<i16>(y), colour); });
}

// Lines of every slope and length in both directions, on the screen, on its
// edges and past them, over a random picture in two write modes.
TEST_F(referencetest, BrushLineOfOnePixelIsOnePlotAStep)
{
    std::mt19937 rng(17);
    const auto pick = [&](int lo, int hi) {
        return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1));
    };
    std::vector<std::uint8_t> start(machine::framebytes);
    for (auto& b : start) {
        b = static_cast<std::uint8_t>(rng());
    }
    for (int n = 0; n < 4000; ++n) {
        const bool inside = n % 4 != 0;
        const auto x0 = static_cast<i16>(inside ? pick(0, 319) : pick(-30, 350));
        const auto y0 = static_cast<i16>(inside ? pick(0, 199) : pick(-30, 230));
        const int reach = n % 3 == 0 ? 4 : 320;
        // Now and then a line with its ends anywhere a 16-bit value puts them.
        const bool far = n % 40 == 0;
        const auto x1 = static_cast<i16>(far      ? pick(-32768, 32767)
                                         : inside ? std::clamp(x0 + pick(-reach, reach), 0, 319)
                                                  : pick(-30, 350));
        const auto y1 = static_cast<i16>(far      ? pick(-32768, 32767)
                                         : inside ? std::clamp(y0 + pick(-reach, reach), 0, 199)
                                                  : pick(-30, 230));
        const int mode = n % 5 == 0 ? 3 : 0;
        setwmode(static_cast<i16>(mode));
        setbkg(static_cast<i16>(rng() % 256));
        std::copy(start.begin(), start.end(), fb());
        plain_brushline(x0, y0, x1, y1, getbkg());
        const auto want = snapshot();
        std::copy(start.begin(), start.end(), fb());
        brushline(x0, y0, x1, y1, {}, 0);
        ASSERT_TRUE(want == snapshot()) << x0 << "," << y0 << " - " << x1 << "," << y1 << " mode " << mode;
    }
    setwmode(0);
}

} // namespace
} // namespace pixola::test
