// The presented picture for the page's canvas: the frame buffer's colour
// indices through the colour table into RGBA bytes (the order ImageData
// keeps), with the mouse driver's cursor laid over the result. The frame
// buffer itself is never touched.
#pragma once

#include "platform/host.h"

#include <cstdint>

namespace pixola::web {

// Writes 320 x 200 RGBA pixels to out, each as one 32-bit word holding the
// bytes red, green, blue and 255 in memory order. A shown cursor covers
// 16 x 16 screen pixels from its hot spot back by (hotx, hoty): where a
// screen-mask bit is 0 the pixel becomes colour 0, and where a cursor-mask
// bit is 1 its index is inverted in its low four bits; bit 15 of each mask
// word is the leftmost pixel.
void to_rgba(const host::frameview& frame, std::uint32_t* out);

} // namespace pixola::web
