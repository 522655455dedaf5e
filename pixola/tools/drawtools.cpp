// The shape tools share one loop over a selector, which leaves write mode 0
// for the shape drawn after it; the freehand tools one loop over strokes.
// Each reading of the mouse is a poll point, so a tool that waits for the
// user idles in the run time rather than here.
#include "pixola/tools/drawtools.h"

#include "pixola/core/gfxstate.h"
#include "pixola/core/pixels.h"
#include "pixola/devices/mouse.h"
#include "pixola/routines/rubberband.h"
#include "pixola/routines/shapes.h"
#include "platform/services/machine.h"
#include "platform/services/sound.h"

namespace pixola {
namespace {

constexpr i16 left = 1, both = 3;
constexpr i16 first_size = 8;
constexpr i16 corner_radius = 8;

// select(b, x, y, w, h) places and sizes the shape, which keeps its place
// and size from one pass to the next; draw(x, y, w, h) draws an accepted one.
template <class Select, class Draw>
void shapes(Select select, Draw draw)
{
    i16 b = 0, x = 0, y = 0, w = first_size, h = first_size;
    mousepos(b, x, y);
    mousewaitup();
    b = left;
    while (b == left) {
        select(b, x, y, w, h);
        if (b == left) {
            mousewaitup();
            draw(x, y, w, h);
        } else if (b == both) {
            mousewaitup();
        } else {
            beep();
        }
    }
}

void boxes(i16& b, i16& x, i16& y, i16& w, i16& h) { dragbox(b, x, y, w, h, 0); }

// One stroke from (x, y), where the left button went down, until it is no
// longer the only button down; b is the state that ended it.
void stroke(i16& b, i16 x, i16 y, i16 colour, bool closed)
{
    const i16 sx = x, sy = y;
    i16 nx = x, ny = y;
    mousepos(b, nx, ny);
    while (b == left) {
        drawline(x, y, nx, ny, colour);
        x = nx;
        y = ny;
        mousepos(b, nx, ny);
    }
    if (closed) {
        drawline(x, y, sx, sy, colour);
    }
}

// Plain lines, whatever mode the caller drew in, and write mode 0 left.
void strokes(i16 colour, bool closed)
{
    setwmode(0);
    // Without a driver no reading would ever end the loop.
    if (!machine::mousedriverpresent()) {
        return;
    }
    mouseshow();
    i16 b = 0, x = 0, y = 0;
    do {
        mousepos(b, x, y);
        if (b == left) {
            mousehide();
            stroke(b, x, y, colour, closed);
            mouseshow();
        }
    } while (b != both);
    mousehide();
}

} // namespace

void boxtool(i16 fc, i16 bc, i16 style, const fillinfo& ff)
{
    shapes(boxes,
           [&](i16 x, i16 y, i16 w, i16 h) { fillrectangle(x, y, x + w - 1, y + h - 1, fc, bc, style, ff); });
}

void roundboxtool(i16 fc, i16 bc, i16 style)
{
    shapes(boxes, [&](i16 x, i16 y, i16 w, i16 h) {
        roundrectangle(x, y, x + w - 1, y + h - 1, corner_radius, corner_radius, fc, bc, style);
    });
}

void ellipsetool(i16 fc, i16 bc, i16 style, const fillinfo& ff)
{
    const i16 found = getwmode();
    shapes(dragellipse, [&](i16 cx, i16 cy, i16 rx, i16 ry) {
        if (ff.mode == -1) {
            fillellipse(cx, cy, rx, ry, fc, bc, style, ff);
            return;
        }
        const bool source = ff.mode >= 0 && ff.mode <= 3;
        setwmode(static_cast<i16>(source ? found | ff.mode * 8 : found));
        ellipse(cx, cy, rx, ry, fc, bc, style, ff);
        setwmode(found);
    });
}

void freehand(i16 colour) { strokes(colour, false); }

void freehandclosed(i16 colour) { strokes(colour, true); }

} // namespace pixola
