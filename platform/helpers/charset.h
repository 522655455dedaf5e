// The display adapter's built-in 8 x 8 character set: 256 glyphs of eight
// row bytes each, top row first, bit 7 the leftmost pixel. The console text
// and font 0 of the graphics core both draw from it.
#pragma once

#include <cstdint>

namespace pixola {

extern const std::uint8_t charset_8x8[256][8];

} // namespace pixola
