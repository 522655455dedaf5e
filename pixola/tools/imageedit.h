// The image editor: a small imageblock (an icon, a sprite, a fill tile)
// shown enlarged beside a 256-colour palette, the two drawing colours, an
// actual-size preview and the GRID and UNDO buttons, painted with the mouse.
#pragma once

#include "pixola/core/types.h"

#include <span>

namespace pixola {

// A palette box: x0..x1, y0..y1 inclusive, rows of cols cells of
// cellw x cellh pixels.
struct palbox {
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

// Edits image in place until a click inside the preview: left accepts
// (accepted := -1), right rejects (accepted := 0). The left and right buttons
// paint in the library's foreground and background colours, which a click on
// the palette changes and which stay as last chosen; UNDO brings backup back.
// Takes over the whole screen and needs the mouse; pictures of 1..256 x
// 1..192 pixels (those up to 48 x 48 keep the preview clear of the rest).
// Another size only beeps (accepted := 0). Pixels the image's storage does
// not hold are left out, and those missing from backup come back as 0. The
// write mode is put back.
void editimage(i16& accepted, std::span<i16> image, std::span<const i16> backup);

} // namespace pixola
