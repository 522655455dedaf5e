// Drawing and reading imageblocks: element 0 the width in bits (8 per pixel),
// element 1 the height, then the pixel bytes row by row, two to an element,
// the first in the low byte. A block is passed as the span from its element 0
// to the end of its array (array.view().subspan(start)), so that nothing
// beyond the array's storage is ever read.
#pragma once

#include "pixola/core/types.h"

#include <span>

namespace pixola {

// Draws up to maxw x maxh pixels of image with its top-left corner at the
// clamped (x, y), through the write mode, cropped at the right and bottom of
// the clip window. Pixels the width and height fields promise but the span
// does not hold are not drawn. reserved has no effect.
void putimage(i16 x, i16 y, i16 maxw, i16 maxh, std::span<const i16> image, i16 reserved);
// Pixel (x, y) of image, 0..255; a pixel outside the span's storage reads 0.
i16 getimgpixel(i16 x, i16 y, std::span<const i16> image);

} // namespace pixola
