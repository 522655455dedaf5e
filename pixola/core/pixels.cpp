// Points, lines and raw spans on the frame buffer, and the four row scans.
#include "pixola/core/pixels.h"

#include "pixola/core/gfxstate.h"
#include "platform/machine.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace pixola {
namespace {

constexpr int rowbytes = machine::screenwidth;

bool inrows(i16 y) { return y >= gfxstate.clipy0 && y <= gfxstate.clipy1; }

// follow: whether the scan moves on over pixels equal to c (true) or over
// pixels that differ from c (false).
void seekleft(i16& x, i16 y, u8 c, bool follow)
{
    if (x <= gfxstate.clipx0 || x > gfxstate.clipx1 || !inrows(y)) {
        return;
    }
    const u8* row = machine::framebuffer() + rowbytes * y;
    int i = x - 1;
    while (i >= gfxstate.clipx0 && (row[i] == c) == follow) {
        --i;
    }
    x = static_cast<i16>(i + 1);
}

void seekright(i16& x, i16 y, u8 c, bool follow)
{
    if (x < gfxstate.clipx0 || x >= gfxstate.clipx1 || !inrows(y)) {
        return;
    }
    const u8* row = machine::framebuffer() + rowbytes * y;
    int i = x + 1;
    while (i <= gfxstate.clipx1 && (row[i] == c) == follow) {
        ++i;
    }
    x = static_cast<i16>(i - 1);
}

} // namespace

void plot(i16 x, i16 y, i16 colour)
{
    clamppoint(x, y);
    gfxstate.pixel(machine::framebuffer(), rowbytes * y + x, x, y, static_cast<u8>(colour & 255));
}

i16 getpixel(i16 x, i16 y)
{
    clamppoint(x, y);
    return machine::framebuffer()[rowbytes * y + x];
}

void drawline(i16 x0, i16 y0, i16 x1, i16 y1, i16 colour)
{
    clamppoint(x0, y0);
    clamppoint(x1, y1);
    const u8 s = static_cast<u8>(colour & 255);
    u8* fb = machine::framebuffer();
    if (x0 == x1) {
        // Top to bottom: a y-major line that never steps sideways.
        gfxstate.line(fb, x0, std::min(y0, y1), std::abs(y1 - y0), 0, 1, false, s);
        return;
    }
    if (x1 < x0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    if (y0 == y1) {
        // In mode 0 the span routine is one block fill.
        gfxstate.span(fb + rowbytes * y0 + x0, x0, y0, x1 - x0 + 1, s);
        return;
    }
    const int dx = x1 - x0, dy = std::abs(y1 - y0), sy = y1 > y0 ? 1 : -1;
    if (dy <= dx) {
        gfxstate.line(fb, x0, y0, dx, dy, sy, true, s);
    } else {
        gfxstate.line(fb, x0, y0, dy, dx, sy, false, s);
    }
}

void putspan(i16 x, i16 y, std::span<const i16> list)
{
    int at = rowbytes * y + x;
    if (at < 0) {
        return;
    }
    u8* fb = machine::framebuffer();
    for (const i16 v : list) {
        if (static_cast<u16>(v) >> 8 != 0 || at >= machine::framebytes) {
            return;
        }
        fb[at++] = static_cast<u8>(v);
    }
}

void seekleftbkg(i16& x, i16 y) { seekleft(x, y, gfxstate.bkg, false); }
void seekrightbkg(i16& x, i16 y) { seekright(x, y, gfxstate.bkg, false); }
void seekleftfgd(i16& x, i16 y) { seekleft(x, y, gfxstate.fgd, true); }
void seekrightfgd(i16& x, i16 y) { seekright(x, y, gfxstate.fgd, true); }

} // namespace pixola
