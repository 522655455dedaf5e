// Points, lines, raw spans and the row scans that steer the flood fills.
#pragma once

#include "pixola/core/types.h"

#include <span>

namespace pixola {

// Writes one pixel through the write mode; the point is clamped first.
void plot(i16 x, i16 y, i16 colour);
// The colour of a pixel, 0..255; the point is clamped first.
i16 getpixel(i16 x, i16 y);
// A line including both end points, each clamped on its own.
void drawline(i16 x0, i16 y0, i16 x1, i16 y1, i16 colour);
// Stores the low bytes of list from byte 320 * y + x onwards, ignoring the
// write mode, up to the first value of 256 or more (or negative), the end of
// the list or the end of the frame buffer; column 319 runs on into the next
// row. A start outside the frame buffer stores nothing.
void putspan(i16 x, i16 y, std::span<const i16> list);

// Row scans from x (never looking at x itself) inside the clip window. The
// bkg scans move over pixels that differ from bkg, the fgd scans over pixels
// that equal fgd; x ends on the last such pixel next to the start, or stays.
void seekleftbkg(i16& x, i16 y);
void seekrightbkg(i16& x, i16 y);
void seekleftfgd(i16& x, i16 y);
void seekrightfgd(i16& x, i16 y);

} // namespace pixola
