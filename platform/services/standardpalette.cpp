// The colour table loaded when the 256-colour mode is entered: the 16 text
// colours, 16 greys, then a hue wheel of 24 hues from blue through red,
// yellow, green and cyan back to blue, at three saturations and three
// brightnesses, and 8 blacks.
#include "platform/services/internal.h"
#include "platform/services/machine.h"

namespace pixola::detail {

namespace {

constexpr std::uint8_t text_colours[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

// The grey ramp is not linear: it follows the eye.
constexpr std::uint8_t greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// The five steps of one wheel, from the weakest component to the full one:
// high, medium and low saturation at full, two-fifths and a quarter brightness.
constexpr std::uint8_t wheels[9][5] = {
    {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
};

// Hue h (0..23) of a wheel: six sectors of four hues, in each of which one
// component moves between the weakest and the full step.
void hue(const std::uint8_t (&step)[5], int h, std::uint8_t rgb[3])
{
    const int up = h % 4, down = 4 - up;
    const std::uint8_t lo = step[0], hi = step[4];
    const std::uint8_t sectors[6][3] = {
        {step[up], lo, hi},   // blue to magenta: red rises
        {hi, lo, step[down]}, // magenta to red: blue falls
        {hi, step[up], lo},   // red to yellow: green rises
        {step[down], hi, lo}, // yellow to green: red falls
        {lo, hi, step[up]},   // green to cyan: blue rises
        {lo, step[down], hi}, // cyan to blue: green falls
    };
    for (int i = 0; i < 3; ++i) {
        rgb[i] = sectors[h / 4][i];
    }
}

} // namespace

void load_standard_palette()
{
    int reg = 0;
    for (const auto& c : text_colours) {
        machine::dacwrite(reg++, c[0], c[1], c[2]);
    }
    for (const auto v : greys) {
        machine::dacwrite(reg++, v, v, v);
    }
    for (const auto& wheel : wheels) {
        for (int h = 0; h < 24; ++h) {
            std::uint8_t rgb[3];
            hue(wheel, h, rgb);
            machine::dacwrite(reg++, rgb[0], rgb[1], rgb[2]);
        }
    }
    while (reg < 256) {
        machine::dacwrite(reg++, 0, 0, 0);
    }
}

} // namespace pixola::detail
