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

// Bresenham from (x, y) along the major axis; each pixel is one call of the
// selected routine, its address stepped rather than recomputed.
template <bool xmajor>
void bresenham(int x, int y, int major, int minor, int sy, u8 s)
{
    u8* fb = machine::framebuffer();
    const pixelfn pixel = gfxstate.pixel;
    const int rowstep = rowbytes * sy;
    int addr = rowbytes * y + x;
    int e = 2 * minor - major;
    for (int i = 0; i <= major; ++i) {
        pixel(fb, addr, x, y, s);
        if (xmajor) {
            ++x, ++addr;
        } else {
            y += sy, addr += rowstep;
        }
        if (e < 0) {
            e += 2 * minor;
        } else {
            e += 2 * minor - 2 * major;
            if (xmajor) {
                y += sy, addr += rowstep;
            } else {
                ++x, ++addr;
            }
        }
    }
}

void vertical(int x, int ytop, int ybottom, u8 s)
{
    u8* fb = machine::framebuffer();
    const pixelfn pixel = gfxstate.pixel;
    int addr = rowbytes * ytop + x;
    for (int y = ytop; y <= ybottom; ++y, addr += rowbytes) {
        pixel(fb, addr, x, y, s);
    }
}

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
    writepixel(x, y, static_cast<u8>(colour & 255));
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
    if (x0 == x1) {
        vertical(x0, std::min(y0, y1), std::max(y0, y1), s);
        return;
    }
    if (x1 < x0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    if (y0 == y1) {
        // In mode 0 the span routine is one block fill.
        gfxstate.span(machine::framebuffer() + rowbytes * y0 + x0, x0, y0, x1 - x0 + 1, s);
        return;
    }
    const int dx = x1 - x0, dy = std::abs(y1 - y0), sy = y1 > y0 ? 1 : -1;
    if (dy <= dx) {
        bresenham<true>(x0, y0, dx, dy, sy, s);
    } else {
        bresenham<false>(x0, y0, dy, dx, sy, s);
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
