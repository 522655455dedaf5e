// Text on the graphics screen by console cell, and the keyboard buffer.
#pragma once

#include "pixola/core/types.h"

#include <string_view>

namespace pixola {

// Prints text in font 0 at 1 x 1 with its first cell at row, col of the
// 40 x 25 grid (1-based), fgd on bkg. The first character is always drawn;
// each further one only while its cell ends by column 319, so a line from
// column 1 holds 39 characters. The caller's font selection is kept.
void gprt(i16 row, i16 col, std::string_view text);

// Discards every key waiting, extended keys included; never waits for one.
void flushkeys();

} // namespace pixola
