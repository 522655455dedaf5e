// Two character sets of our own for font slots 1..6, as images for
// loadfont: codes 32..127, every glyph 8 x 8, each made from the built-in
// set by one rule on its row bytes.
//     loadfont(2, boldfont());
#pragma once

#include "pixola/core/font.h"
#include "pixola/core/types.h"

#include <span>

namespace pixola {

// Bold: each row is widened by one pixel to the right (row OR row >> 1).
std::span<const u8, fontimagebytes> boldfont();
// Thin: each horizontal run of two or more pixels loses its rightmost pixel,
// so the built-in set's double-width strokes become single ones.
std::span<const u8, fontimagebytes> thinfont();

} // namespace pixola
