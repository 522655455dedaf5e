// Points, lines, raw spans and the row scans that steer the flood fills.
#pragma once

#include "pixola/core/gfxstate.h"
#include "pixola/core/plainstores.h"
#include "pixola/core/types.h"
#include "platform/services/machine.h"

#include <algorithm>
#include <span>

namespace pixola {

// Writes one pixel through the write mode; the point is clamped first.
void plot(i16 x, i16 y, i16 colour);
// The colour of a pixel, 0..255; the point is clamped first.
i16 getpixel(i16 x, i16 y);
// The parts of drawline: its test of the ends, and the whole line out of
// line.
namespace lineparts {

// What drawline does with any line: both ends clamped, then the write
// mode's span or line routine.
void clamped(i16 x0, i16 y0, i16 x1, i16 y1, i16 colour);

// Whether a and b both lie in first..last.
inline bool bothwithin(i16 a, i16 b, i16 first, i16 last)
{
    return std::min(a, b) >= first && std::max(a, b) <= last;
}

} // namespace lineparts

// A line including both end points, each clamped on its own. Rows and
// columns in write mode 0 with both ends in the clip window are stored here,
// inline, as the filled shapes and short strokes draw many of them: their
// ends need no clamping, and plain stores give the same pixels in any order.
inline void drawline(i16 x0, i16 y0, i16 x1, i16 y1, i16 colour)
{
    using namespace lineparts;
    const gfxstate_t& g = gfxstate;
    if (g.wmode == 0) {
        const u8 s = static_cast<u8>(colour & 255);
        u8* fb = machine::framebuffer();
        if (y0 == y1 && bothwithin(x0, x1, g.clipx0, g.clipx1) && bothwithin(y0, y0, g.clipy0, g.clipy1)) {
            plainstores::row(fb, y0, std::min(x0, x1), std::max(x0, x1), s);
            return;
        }
        if (x0 == x1 && bothwithin(y0, y1, g.clipy0, g.clipy1) && bothwithin(x0, x0, g.clipx0, g.clipx1)) {
            plainstores::column(fb, x0, std::min(y0, y1), std::max(y0, y1), s);
            return;
        }
    }
    clamped(x0, y0, x1, y1, colour);
}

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
