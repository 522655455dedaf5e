// The colour table loaded when the 256-colour mode is entered: the 16 text
// colours, 16 greys, then a hue wheel of 24 hues at three saturations and
// three brightnesses, and 8 blacks.
#include "platform/internal.h"
#include "platform/machine.h"

#include <cmath>

namespace pixola::detail {

namespace {

constexpr std::uint8_t textcolours[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

// Fully saturated colour of hue h (0..23) as red, green, blue in 0..1.
void purehue(int h, double rgb[3])
{
    const int sector = h / 4;
    const double f = (h % 4) / 4.0;
    const double rise = f, fall = 1 - f;
    const double table[6][3] = {
        {1, rise, 0}, {fall, 1, 0}, {0, 1, rise}, {0, fall, 1}, {rise, 0, 1}, {1, 0, fall},
    };
    for (int i = 0; i < 3; ++i) {
        rgb[i] = table[sector][i];
    }
}

} // namespace

void loadstandardpalette()
{
    int reg = 0;
    for (const auto& c : textcolours) {
        machine::dacwrite(reg++, c[0], c[1], c[2]);
    }
    for (int i = 0; i < 16; ++i) {
        const auto v = static_cast<std::uint8_t>((i * 63 + 7) / 15);
        machine::dacwrite(reg++, v, v, v);
    }
    constexpr double brightness[3] = {63, 28, 16};
    constexpr double saturation[3] = {1.0, 0.5, 0.28};
    for (double v : brightness) {
        for (double s : saturation) {
            for (int h = 0; h < 24; ++h) {
                double rgb[3];
                purehue(h, rgb);
                std::uint8_t out[3];
                for (int i = 0; i < 3; ++i) {
                    out[i] = static_cast<std::uint8_t>(std::lround(v * (1 - s + s * rgb[i])));
                }
                machine::dacwrite(reg++, out[0], out[1], out[2]);
            }
        }
    }
    while (reg < 256) {
        machine::dacwrite(reg++, 0, 0, 0);
    }
}

} // namespace pixola::detail
