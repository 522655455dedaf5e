// Scaled drawing of an imageblock into a screen rectangle.
#pragma once

#include "pixola/core/types.h"

#include <span>

namespace pixola {

// Fills the rectangle with corners (x0, y0) and (x1, y1), inclusive and in
// any order, with image scaled by nearest-pixel sampling; the corners come
// back ordered. Every row is stored with putspan, so the write mode plays no
// part. Rows and columns off the screen are left out, and an image with no
// width or no height draws nothing. image is the block's span, as for
// putimage.
void stretchimage(i16& x0, i16& y0, i16& x1, i16& y1, std::span<const i16> image);

} // namespace pixola
