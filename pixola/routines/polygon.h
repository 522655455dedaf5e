// Polygons entered with the mouse: clicked as a chain of rubber-band lines
// or dragged freehand, held in a vertexlist, then filled row by row,
// outlined with a brush or plotted point by point. While the user enters a
// polygon its edges show in colour 255 by exclusive or; they are drawn a
// second time at the end, so the screen is left as it was.
#pragma once

#include "pixola/core/types.h"
#include "pixola/routines/fillspans.h"

#include <array>
#include <span>
#include <vector>

namespace pixola {

// v[0][0] is the next free index (1 when empty, -1 once the user abandoned
// the input), v[0][1] the highest index the input may fill; v[i] for i >= 1
// is the column and row of vertex i. A completed input is closed, its last
// vertex repeating vertex 1, so the edges run from v[i] to v[i + 1] for i
// from 1 to v[0][0] - 2.
using vertexlist = std::vector<std::array<i16, 2>>;

// An empty list with room for vertices 1 to cap.
vertexlist makevertexlist(i16 cap);

// The two inputs. Each discards the keys waiting, starts the list afresh,
// leaves the polygon closed and the write mode as it found it, and abandons
// at once when the list has room for fewer than three vertices or there is
// no mouse driver.
//
// polylines: the user clicks the polygon corner by corner. A first click
// starts it, each left click ends a line and starts the next, a right click
// ends the last line and the input. Esc, looked for after each line from the
// second one on, abandons it. The input also ends when the list is full.
void polylines(vertexlist& v);
// polyfreehand: the user drags the polygon. The left button pressed alone
// starts it and every move while it is held adds a vertex; letting go (or
// the list filling up) ends it. Any other first press, or a key, abandons it.
void polyfreehand(vertexlist& v);

// Stamps along every edge of v with brushline.
void polyoutline(const vertexlist& v, std::span<const i16> image, i16 brush);

// Stamps a brush in the background colour (read once, at the start) at every
// step of the line from (x0, y0) to (x1, y1), both ends included: brush 1 a
// filled 3 x 3 square, 2 a filled disc of radius 2, 3 the whole imageblock
// image with its top-left corner on the point, any other value one pixel.
// The line steps along x only when it is wider than it is tall.
void brushline(i16 x0, i16 y0, i16 x1, i16 y1, std::span<const i16> image, i16 brush);

// Lets the user enter a polygon, by polylines when how is 0 and by
// polyfreehand otherwise, paints every row of it through fillspans as ff
// says, from its leftmost to its rightmost edge pixel on that row (across
// any notch; a radial gradient is centred on the top-left corner of the
// screen), and outlines it in single pixels of the background colour. Rows
// off the screen are left out. An abandoned input draws nothing.
void polyfill(const fillinfo& ff, std::span<const i16> image, i16 how);

// Takes the arguments of polyfill, uses only how: the user enters a polygon
// of up to 800 vertices, whose edge pixels are then plotted in the
// foreground colour, shared corners twice. Edges of more than 8,001 pixels in
// all draw nothing and beep.
void polypoints(const fillinfo& ff, std::span<const i16> image, i16 how);

} // namespace pixola
