/*
 * Builds the colour table by filling separate index ranges, mostly with linear blends between two
 * end colours. The ranges 0..15, 16..30, 31..63, 64..191, 192..224, 225..254 and 255 cover all 256
 * entries without overlap, so the order of the loops does not matter. Blends stay in floating
 * point until each entry is stored, where it is rounded and limited to 0..63.
 */
#include "art/palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace artgen {

namespace {

struct rgb {
    double r, g, b;
};

constexpr std::array<rgb, 16> standard{{
    {0, 0, 0},
    {0, 0, 42},
    {0, 42, 0},
    {0, 42, 42},
    {42, 0, 0},
    {42, 0, 42},
    {42, 21, 0},
    {42, 42, 42},
    {21, 21, 21},
    {21, 21, 63},
    {21, 63, 21},
    {21, 63, 63},
    {63, 21, 21},
    {63, 21, 63},
    {63, 63, 21},
    {63, 63, 63},
}};

// The full-strength colour of each sprite hue.
constexpr std::array<rgb, 16> hues{{
    {60, 10, 8},
    {63, 34, 4},
    {63, 56, 8},
    {36, 60, 10},
    {10, 46, 14},
    {8, 44, 40},
    {12, 56, 60},
    {20, 40, 63},
    {14, 18, 58},
    {38, 20, 60},
    {46, 10, 46},
    {62, 14, 44},
    {63, 36, 48},
    {38, 22, 10},
    {56, 44, 30},
    {34, 40, 46},
}};

// Linear blend: t = 0 gives a and t = 1 gives b; t is not clamped here.
rgb mix(rgb a, rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Writes three bytes at 3 * index without a bounds check, so index must be 0..255.
void set(std::string& pal, int index, rgb c)
{
    const auto byte = [](double v) {
        return static_cast<char>(std::clamp(static_cast<int>(std::lround(v)), 0, 63));
    };
    pal[static_cast<std::size_t>(3 * index)] = byte(c.r);
    pal[static_cast<std::size_t>(3 * index + 1)] = byte(c.g);
    pal[static_cast<std::size_t>(3 * index + 2)] = byte(c.b);
}

} // namespace

std::string sheet_palette()
{
    std::string pal(768, '\0');
    for (int i = 0; i < 16; ++i) {
        set(pal, i, standard[static_cast<std::size_t>(i)]);
    }
    for (int n = 0; n <= 14; ++n) {
        set(pal, grey(n), mix({3, 3, 5}, {60, 60, 62}, n / 14.0));
    }
    // The beam over the sky: 255 - (192..224) = 63..31, a hot yellow.
    for (int i = 31; i <= 63; ++i) {
        set(pal, i, mix({63, 63, 44}, {63, 50, 12}, (i - 31) / 32.0));
    }
    // Shade 4 is the hue itself; lower shades scale it down to 0.3, higher ones move it towards
    // white by 0.2 a step. Red, {60, 10, 8}, gives {18, 3, 2} at shade 0 and {62, 42, 41} at shade
    // 7.
    for (int h = 0; h < 16; ++h) {
        for (int s = 0; s < 8; ++s) {
            const rgb base = hues[static_cast<std::size_t>(h)];
            const rgb c =
                s < 5 ? mix({0, 0, 0}, base, 0.3 + 0.7 * s / 4.0) : mix(base, {63, 63, 63}, 0.2 * (s - 4));
            set(pal, shade(static_cast<hue>(h), s), c);
        }
    }
    // The exponent below 1 brightens the sky sooner: halfway, at 208, the blend is already about
    // 0.57.
    for (int i = 192; i <= 224; ++i) {
        set(pal, i, mix({2, 5, 22}, {46, 52, 60}, std::pow((i - 192) / 32.0, 0.8)));
    }
    for (int i = 225; i <= 254; ++i) {
        set(pal, i, mix({6, 10, 6}, {30, 36, 26}, (i - 225) / 29.0));
    }
    set(pal, 255, {63, 63, 50});
    return pal;
}

} // namespace artgen
