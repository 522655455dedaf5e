// Rubber-band selectors: the user places and sizes a box, an ellipse or a
// line with the mouse while its outline, drawn in colour 255 by exclusive or,
// follows the pointer. Drawing the outline a second time takes it off again,
// so the screen is as it was when a selector returns; the caller draws the
// shape it got. The polygon input and the drawing tools build on these.
//
// Button states are those of mousepos: bit 0 left, bit 1 right, bit 2
// middle. dragbox and dragellipse leave write mode 0, dragline the write
// mode it found; none changes the colours or the font. Without a mouse
// driver there is nothing to follow: a selector returns at once with b = 0
// and the shape as it came in (dragbox and dragellipse still leave mode 0).
#pragma once

#include "pixola/core/types.h"

namespace pixola {

// The box with top-left corner (x, y) and size w x h follows the pointer,
// kept on the screen; with the right button held the pointer drags its
// bottom-right corner, which can only grow or shrink the box towards the
// bottom and the right. With snap not 0 the size is cut to a multiple of 8
// from 8 to 48. Returns on any other button state: b = 1 (left), 3 (left
// and right) or a state with the middle button, and the box in x, y, w, h.
// The pointer's visibility is not changed.
void dragbox(i16& b, i16& x, i16& y, i16& w, i16& h, i16 snap);

// As dragbox for the ellipse centred on (cx, cy) with radii rx, ry; the
// centre is not held on the screen (the outline is clamped at its edges),
// the right button drags the point (cx + rx, cy + ry), and there is no snap.
void dragellipse(i16& b, i16& cx, i16& cy, i16& rx, i16& ry);

// A line from a click to a click. With b = 1 on entry the line starts at
// the end of the last one, (x1, y1); otherwise the pointer is shown until a
// first click sets (x0, y0), and hidden again. The line then follows the
// pointer until the click that ends it, whose state comes back in b: 1, 2
// or 3. A click with the middle button throws the line away and waits for a
// new start. The line is not left on the screen; a left click is waited
// out until the button is up.
void dragline(i16& b, i16& x0, i16& y0, i16& x1, i16& y1);

} // namespace pixola
