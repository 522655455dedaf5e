// Drawing with the mouse. The shape tools place and size one shape after
// another with a rubber band: a left click draws it and goes on with the
// next, which starts where the last one was, both buttons together end the
// tool, and a state with the middle button ends it with a beep. The
// freehand tools draw lines along the pointer's path while the left button
// is held, and end when both buttons are down.
//
// fc, bc, style and ff go to the shape procedures unchanged (style bits 0-1
// outline, fill or both, bit 2 swaps the colours). Every tool leaves write
// mode 0 and the colours and the font as they were. The boxes are drawn in
// write mode 0, as the rubber band leaves it; the ellipses as ellipsetool
// says; the freehand lines in write mode 0.
#pragma once

#include "pixola/core/types.h"
#include "pixola/routines/fillspans.h"

namespace pixola {

// Filled rectangles, by fillrectangle; the first one is 8 x 8 at the pointer.
void boxtool(i16 fc, i16 bc, i16 style, const fillinfo& ff);
// Rectangles with rounded corners of radii 8 (less on a small box).
void roundboxtool(i16 fc, i16 bc, i16 style);
// Ellipses, the first one of radii 8 centred on the pointer. ff.mode -1
// paints each with fillellipse in write mode 0; 0 to 3 draw it with ellipse
// in the write mode the tool was called in combined with the plain writer
// or one of the three pattern sources (mode | 8 x ff.mode); any other value
// draws it with ellipse in the write mode the tool was called in.
void ellipsetool(i16 fc, i16 bc, i16 style, const fillinfo& ff);
// Lines in colour along the pointer's path while the left button is held.
void freehand(i16 colour);
// As freehand, and each stroke is closed by a line back to where it began.
void freehandclosed(i16 colour);

} // namespace pixola
