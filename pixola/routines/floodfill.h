// Flood fills: the 4-connected area around a seed pixel is explored run by
// run, each run marked on the screen so that it is not found twice, and the
// runs found are then painted by fillspans as a fillinfo says. Esc, read
// between two steps, abandons a fill.
#pragma once

#include "pixola/core/types.h"
#include "pixola/routines/fillspans.h"

#include <vector>

namespace pixola {

// A run still to be explored: a pixel (x, y) of it, the direction dy (-1 or
// +1) from its parent run towards it, and the parent's columns pl..pr.
struct fillseed {
    // As above: the pixel, the direction and the parent's columns.
    i16 x, y, dy, pl, pr;
};

// The pending seeds; the last one is the top. The stack and the span list
// grow as far as the area needs, so no seed or run is ever dropped.
using seedstack = std::vector<fillseed>;

// One step of floodfill: pops the top seed, extends it to the whole run of
// the colour fgd, marks the run in fgd + 1 (0 after 255) through write mode
// 0, appends it to list (unless another seed got there first) and pushes a
// seed for every run of fgd next to it that its parent did not already
// cover. The write mode is put back.
void floodstep(seedstack& stack, spanlist& list);
// The same for borderfill: a run is made of pixels that are not bkg and is
// marked in bkg itself. Leaves the write mode at 0.
void borderstep(seedstack& stack, spanlist& list);

// Fills the area of the colour of pixel (x, y). The seed is clamped to the
// screen; it is also the centre of a radial gradient.
void floodfill(i16 x, i16 y, const fillinfo& ff);
// Fills the area around (x, y) bounded by the background colour, and leaves
// the write mode at 0.
void borderfill(i16 x, i16 y, const fillinfo& ff);

} // namespace pixola
