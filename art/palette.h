// The sheet's colour table: standard colours 0..15 (15 white, the status
// text), greys 16..30, the beam's colours 31..63 and 255 (the sky and the
// ground exclusive-or 255), sixteen sprite hues of eight shades from 64,
// and the sky from a deep blue at 192 to a pale horizon at 224.
#pragma once

#include "art/canvas.h"

#include <string>

namespace artgen {

enum hue {
    red,
    orange,
    yellow,
    lime,
    green,
    teal,
    cyan,
    azure,
    blue,
    violet,
    purple,
    magenta,
    pink,
    brown,
    tan,
    steel,
};

constexpr colour ink = 16; // outlines: every sprite is ringed in it
constexpr colour white = 15;

// Shade 0 (darkest) to 7 (lightest) of a sprite hue.
constexpr colour shade(hue h, int s) { return static_cast<colour>(64 + 8 * h + s); }
// Grey 0 (near black, the outline) to 14 (near white).
constexpr colour grey(int n) { return static_cast<colour>(16 + n); }

// The 768 bytes of the table, 0..63 each.
std::string sheet_palette();

} // namespace artgen
