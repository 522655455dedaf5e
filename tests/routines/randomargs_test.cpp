// The routines' entry points with arguments from the ends of the 16-bit and
// int ranges and anywhere between. Under AddressSanitizer and UBSan
// (./run asan) any overflow or any access outside the frame buffer or an
// image stops the test. PIXOLA_RANDOM_CALLS sets how many rounds to run
// (a longer campaign runs millions of calls).
#include "pixola/core/gfxstate.h"
#include "pixola/routines/fillspans.h"
#include "pixola/routines/floodfill.h"
#include "pixola/routines/rectangle.h"
#include "pixola/routines/shapes.h"
#include "pixola/routines/stretch.h"
#include "pixola/routines/text.h"
#include "platform/services/runtime.h"
#include "tests/support/headless_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace pixola::test {
namespace {

class randomargs : public ::testing::Test {
protected:
    randomargs() { resetgfxstate(); }

    // Error tones queue up on the virtual clock without a new frame: this
    // machine never takes that for a stall.
    headless machine{"", {.stalls = false}};
    std::mt19937 rng{1606};

    static int rounds()
    {
        const char* n = std::getenv("PIXOLA_RANDOM_CALLS");
        return n != nullptr ? std::max(1, std::atoi(n)) : 3000;
    }

    // An end of the range a third of the time, a place near the screen a
    // third, anything else otherwise.
    i16 any()
    {
        static constexpr i16 ends[] = {SHRT_MIN, SHRT_MIN + 1, -1,           0,       1, 199, 200,
                                       319,      320,          SHRT_MAX - 1, SHRT_MAX};
        switch (rng() % 3) {
        case 0:
            return ends[rng() % std::size(ends)];
        case 1:
            return static_cast<i16>(static_cast<int>(rng() % 360) - 20);
        default:
            return static_cast<i16>(rng());
        }
    }
    int any_int()
    {
        static constexpr int ends[] = {INT_MIN, INT_MIN + 1, -1, 0, 320, INT_MAX - 1, INT_MAX};
        return rng() % 2 ? ends[rng() % std::size(ends)] : any();
    }
    // Radii: mostly small enough that a round stays quick, now and then huge.
    i16 radius() { return rng() % 8 == 0 ? any() : static_cast<i16>(static_cast<int>(rng() % 400) - 40); }

    fillinfo any_fill()
    {
        return {static_cast<i16>(static_cast<int>(rng() % 3) - 1),
                static_cast<i16>(static_cast<int>(rng() % 7) - 2), static_cast<i16>(rng() % 2 ? -1 : 0),
                static_cast<i16>(static_cast<int>(rng() % 4) - 1)};
    }
    void any_state()
    {
        setwmode(any());
        setfgd(any());
        setbkg(any());
    }
    // An imageblock whose header may lie about its size; the vector holds
    // exactly its elements.
    std::vector<i16> any_image()
    {
        std::vector<i16> img(rng() % 300);
        for (i16& v : img) {
            v = static_cast<i16>(rng());
        }
        if (img.size() >= 2 && rng() % 2) {
            img[0] = static_cast<i16>(8 * (1 + rng() % 24));
            img[1] = static_cast<i16>(1 + rng() % 24);
        }
        return img;
    }
};

TEST_F(randomargs, RectanglesAndShapes)
{
    for (int i = 0, n = rounds(); i < n; ++i) {
        any_state();
        const int style = static_cast<int>(rng() % 10) - 1;
        i16 x0 = any(), y0 = any(), x1 = any(), y1 = any(), rx = radius(), ry = radius();
        rectangle(x0, y0, x1, y1, any(), any(), style);
        rectangle(any_int(), any_int(), any_int(), any_int(), any_int(), any_int(), any_int());
        fillrectangle(any_int(), any_int(), any_int(), any_int(), any_int(), any_int(), style, any_fill());
        roundrectangle(x0, y0, x1, y1, rx, ry, any(), any(), style);
        roundrectangle(any_int(), any_int(), any_int(), any_int(), radius(), radius(), any_int(), any_int(),
                       style);
        ellipse(any(), any(), radius(), radius(), any_int(), any_int(), style, any_fill());
        fillellipse(any(), any(), radius(), radius(), any_int(), any_int(), style, any_fill());
    }
}

TEST_F(randomargs, SpanListsFillsStretchAndText)
{
    for (int i = 0, n = rounds(); i < n; ++i) {
        any_state();
        spanlist list(rng() % 40);
        for (span& s : list) {
            s = {any(), any(), any()};
        }
        // The count may claim more spans than the list holds.
        fillspans(list, any(), any(), any(), any(), any_fill());
        if (i % 16 == 0) { // a flood of the whole screen costs more than the rest of a round
            floodfill(any(), any(), any_fill());
            borderfill(any(), any(), any_fill());
        }
        const auto img = any_image();
        i16 x0 = any(), y0 = any(), x1 = any(), y1 = any();
        stretchimage(x0, y0, x1, y1, img);
        std::string text(rng() % 50, ' ');
        for (char& c : text) {
            c = static_cast<char>(rng());
        }
        gprt(any(), any(), text);
        pastimage(any_int(), any_int(), img, rng() % 4);
        std::vector<std::int16_t> grab(rng() % 200);
        grabimage(any_int(), any_int(), any_int(), any_int(), grab, rng() % 4);
    }
}

} // namespace
} // namespace pixola::test
