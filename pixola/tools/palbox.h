// A palette of colour cells and the two colour bars beside it, as the image
// editor shows them.
#pragma once

#include "pixola/core/types.h"

namespace pixola {

// A palette box: x0..x1, y0..y1 inclusive, rows of cols cells of
// cellw x cellh pixels.
struct palbox {
    // As above: the corners, the cells a row and their height, the rows and the cells' width.
    i16 x0, x1, y0, y1, cols, cellh, rows, cellw;
};

// The editor's own box: 32 rows of 8 cells of 6 x 3 pixels at the bottom
// right, x 272..320 (319 once drawn) and y 102..198.
palbox editorbox();

// Fills the box with colour 0 (its corners ordered and clamped to the screen
// and stored back), then its cells row by row with the colours 0, 1, 2, ...
// through the current write mode. A box with no cell size draws no cells.
void drawpalette(palbox& box);
// Draws the two colour bars left of the box, lc above rc on a black strip
// x0 - 8..x0 - 2, in write mode 0 (put back afterwards).
void showcolours(const palbox& box, i16 lc, i16 rc);

} // namespace pixola
