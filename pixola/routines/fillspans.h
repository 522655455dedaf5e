// The span-list painter: every area fill of the library hands its area over
// as a list of horizontal runs, painted flat through a write mode or as a
// gradient over the palette range between the foreground and background.
#pragma once

#include "pixola/core/types.h"

#include <span>
#include <vector>

namespace pixola {

// A horizontal run of pixels, the painter's unit of area.
struct span {
    i16 y, x0, x1; // row, first and last column (inclusive)
};

// An area as its runs, in any order; fillspans sorts it.
using spanlist = std::vector<span>;

// How fillspans paints an area: flat through a write mode, or as a
// gradient over the registers from fgd to bkg.
struct fillinfo {
    i16 dither = 0;   // 0 plain gradients, -1 dithered at random
    i16 mode = 0;     // 0..3 flat in write mode 0, 8, 16, 24 (4 and above: 0), -1 gradient
    i16 reverse = 0;  // -1 runs the colour table backwards
    i16 gradient = 0; // 0 vertical, 1 radial about (cx, cy), 2 horizontal
};

// Orders x0 <= x1 in each of the first count spans and sorts them by y, x0,
// x1, in place, whatever else happens; then paints them as ff says. cx, cy
// are the centre of a radial gradient. capacity, the list's highest usable
// index, is taken for the callers' sake; the list's own size bounds the work.
// Reads fgd, bkg and the write mode and leaves all three as they were.
void fillspans(std::span<span> list, i16 count, i16 capacity, i16 cx, i16 cy, const fillinfo& ff);

// fillspans of a list already in that order, with x0 <= x1 in every span, as
// a shape that builds its list in order hands it over: the same pixels,
// without the pass that checks the order.
void fillorderedspans(std::span<const span> list, i16 cx, i16 cy, const fillinfo& ff);

// The painter's order: puts x0 <= x1 in every span, then sorts the list
// ascending by y, then x0, then x1.
void sortspans(std::span<span> list);

} // namespace pixola
