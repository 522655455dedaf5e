// Filled rectangles, rounded rectangles and ellipses, in the style scheme of
// rectangle: fc and bc colour the passes, style picks the passes and may
// swap the colours, a bad style sounds the error signal and draws nothing.
// All drawing goes through plot and drawline, so the write mode applies.
#pragma once

#include "pixola/core/types.h"
#include "pixola/routines/fillspans.h"

namespace pixola {

// As rectangle, but a filled pass with ff.mode other than 0 hands the rows to
// fillspans, which paints them with the current fgd and bkg (not fc and bc),
// centred on the rectangle. The ordered, clamped corners are written back.
void fillrectangle(i16& x0, i16& y0, i16& x1, i16& y1, int fc, int bc, int style, const fillinfo& ff);
void fillrectangle(int x0, int y0, int x1, int y1, int fc, int bc, int style, const fillinfo& ff);

// A rectangle whose corners are quarter ellipses of radii rx, ry. The
// ordered, clamped corners and the radii, limited to half the width and
// height, are written back.
void roundrectangle(i16& x0, i16& y0, i16& x1, i16& y1, i16& rx, i16& ry, int fc, int bc, int style);
void roundrectangle(int x0, int y0, int x1, int y1, int rx, int ry, int fc, int bc, int style);

// An axis-aligned ellipse centred on (cx, cy) with radii rx, ry. Filled rows
// off the screen are drawn onto its edge rows and columns; outline points are
// left to plot's clamping. ff is not used.
void ellipse(i16 cx, i16 cy, i16 rx, i16 ry, int fc, int bc, int style, const fillinfo& ff);

// As ellipse, but the interior is always painted by fillspans as ff says,
// with fgd set to the fill's colour and bkg to the other colour, so that a
// gradient runs between fc and bc, centred on (cx, cy). The caller's fgd and
// bkg are back in place on return.
void fillellipse(i16 cx, i16 cy, i16 rx, i16 ry, int fc, int bc, int style, const fillinfo& ff);

} // namespace pixola
