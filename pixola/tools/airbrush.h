// Spray paint under the mouse: while the left button is held, random pixels
// of a disc 15 pixels across around the pointer are set.
#pragma once

#include "pixola/core/types.h"

namespace pixola {

// Sprays in the foreground colour (colouring 1) or, for any other colouring,
// in the colours from the smaller to the larger of the foreground and
// background colours, one after another, starting again at the first with
// each press (equal colours c give c, c + 1; 255 and 255 give 254, 255).
// Each reading of the mouse while the left button alone is held, one a
// frame, makes four tries at a pixel of the disc whose centre lies one pixel
// right of and below the pointer (x - 6..x + 8, y - 6..y + 8), in write mode
// 0. Other buttons do nothing; left and right together end the tool. The
// write mode is put back. Without a mouse driver it returns at once.
void airbrush(i16 colouring);

} // namespace pixola
