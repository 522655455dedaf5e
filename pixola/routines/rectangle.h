// Axis-aligned rectangles: outline, filled interior or both, in two colours
// chosen by a style word that the other shape procedures share.
#pragma once

#include "pixola/core/types.h"

namespace pixola {

// Bits 0-1 of a style word: which passes a shape procedure draws.
constexpr int styleoutline = 1;
constexpr int stylefilled = 2;
constexpr int styleboth = 3;
// Bit 2: the first pass takes bc instead of fc (and the outline of style 3 fc).
constexpr int styleswap = 4;

// The corners are put in order (x0 <= x1, y0 <= y1) and clamped to the screen,
// and the results are stored back even when the style turns out invalid.
void ordercorners(i16& x0, i16& y0, i16& x1, i16& y1);

// The colours of a shape's passes: first for the fill or a lone outline,
// second for the outline drawn over a fill.
struct passcolours {
    // The two colours, as above.
    i16 first, second;
};
// The colours of the passes of style with fc and bc (bit 2 swaps them).
passcolours stylecolours(int fc, int bc, int style);

// Whether the passes of style are drawable; if not, sounds the error signal.
bool stylevalid(int style);

// Draws the rectangle with corners (x0, y0) and (x1, y1) inclusive through
// the current write mode; the ordered, clamped corners are written back.
void rectangle(i16& x0, i16& y0, i16& x1, i16& y1, int fc, int bc, int style);
// The same for corners that need not come back.
void rectangle(int x0, int y0, int x1, int y1, int fc, int bc, int style);

} // namespace pixola
