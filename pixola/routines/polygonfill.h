// The fill behind polyfill, once its vertices are entered: the table of
// rows the edges cross, painted through fillspans. Kept apart from the
// input so that its work can be measured on a polygon of its own.
#pragma once

#include "pixola/routines/fillspans.h"
#include "pixola/routines/polygon.h"

namespace pixola {

// Paints every row of the screen that an edge of v crosses (the edges of
// polyoutline), from its leftmost to its rightmost edge pixel, through
// fillspans as ff says, the centre of a radial gradient at (0, 0). Rows off
// the screen are left out; a list with no edge paints nothing.
void fill_polygon_rows(const vertexlist& v, const fillinfo& ff);

} // namespace pixola
