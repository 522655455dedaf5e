// Bitmap text: one character cell at a time in the current font, magnified,
// fgd ink on bkg paper. Font 0 is the built-in 8 x 8 set; fonts 1..6 are
// slots filled by loadfont. Line layout belongs to the callers.
#pragma once

#include "pixola/core/types.h"

#include <cstddef>
#include <span>

namespace pixola {

// Size of a font image handed to loadfont, and where its fields lie
// (16-bit values little-endian).
constexpr std::size_t fontimagebytes = 1024;
constexpr std::size_t fontheightat = 32; // glyph height in rows, 1..8
constexpr std::size_t fontwidthsat = 64; // width of code c at 64 + 2 * (c - 32)
constexpr std::size_t fontrowsat = 256;  // rows of code c at 256 + 8 * (c - 32)

// Paints the cell of code at (x, y): moved left or up so that it fits on the
// screen (a negative x or y counts as very large), then clamped. The write
// mode does not apply; paper pixels are always painted.
void gchar(i16 x, i16 y, i16 code);
// Font 0..6 (else 0), magnifications 1..8 (else 1), compared unsigned.
void setfont(i16 font, i16 xm, i16 ym);
void getfont(i16& font, i16& xm, i16& ym);
// Copies the image into the slot of font 1..6; any other number is ignored
// (font 0 is built in and has no slot).
void loadfont(i16 font, std::span<const u8, fontimagebytes> image);

} // namespace pixola
