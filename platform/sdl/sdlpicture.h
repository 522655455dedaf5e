// The presented picture: the frame buffer's colour indices through the
// colour table into 32-bit ARGB rows, with the mouse driver's cursor laid over
// the result (the frame buffer itself is never touched). No SDL types, so the
// conversion can be checked and timed without a window.
#pragma once

#include "platform/host.h"

#include <cstdint>
#include <utility>

namespace pixola::sdl {

// 256 opaque ARGB8888 colours from 768 six-bit intensities (red, green, blue).
void build_palette(const std::uint8_t* dac, std::uint32_t* argb);

// Writes 200 rows of 320 ARGB pixels to out, row r at out + r * pitch (pitch
// in pixels). A shown cursor covers 16 x 16 screen pixels from its hot spot
// back by (hotx, hoty): where a screen-mask bit is 0 the pixel becomes
// colour 0, and where a cursor-mask bit is 1 its index is inverted in its low
// four bits; bit 15 of each mask word is the leftmost pixel.
void convert(const std::uint8_t* pixels, const std::uint32_t* argb, const host::cursorview& cursor,
             std::uint32_t* out, int pitch);

// The same cursor laid over a copy of the 320 x 200 colour indices.
void lay_cursor(std::uint8_t* pixels, const host::cursorview& cursor);
// The screen rows a cursor covers: first and one past the last.
std::pair<int, int> cursor_rows(const host::cursorview& cursor);

} // namespace pixola::sdl
