// The box and the ellipse share one drag: a band knows how to outline its
// shape, where its position may go and how its dragged corner sizes it. The
// pointer is put back where the shape's position is after every step, so
// that the next reading sees only the user's own movement.
#include "pixola/routines/rubberband.h"

#include "pixola/core/gfxstate.h"
#include "pixola/core/pixels.h"
#include "pixola/devices/mouse.h"
#include "pixola/routines/rectangle.h"
#include "pixola/routines/shapes.h"
#include "platform/services/machine.h"

#include <algorithm>

namespace pixola {
namespace {

constexpr int xor_mode = 3;
constexpr i16 band_colour = 255;
constexpr i16 lastcolumn = machine::screenwidth - 1;
constexpr i16 lastrow = machine::screenheight - 1;
constexpr i16 left = 1, right = 2, both = 3;

i16 word(int v) { return static_cast<i16>(v); }

struct box_band {
    i16& w;
    i16& h;
    bool snap;

    void outline(i16 x, i16 y) const
    {
        rectangle(x, y, x + w - 1, y + h - 1, band_colour, band_colour, styleoutline);
    }
    // Pushed back from the right and the bottom so that the whole box shows.
    // A box larger than the screen stays at its left or top edge: a corner
    // off the screen is one the pointer can never be put on, and every
    // reading would find it moved.
    void place(i16& x, i16& y) const
    {
        if (x + w - 1 > lastcolumn) {
            x = word(std::max(lastcolumn - (w - 1), 0));
        }
        if (y + h - 1 > lastrow) {
            y = word(std::max(lastrow - (h - 1), 0));
        }
    }
    void corner(i16 x, i16 y, i16& kx, i16& ky) const
    {
        kx = word(std::min(x + w - 1, int{lastcolumn}));
        ky = word(std::min(y + h - 1, int{lastrow}));
    }
    void resize(i16 x, i16 y, i16 kx, i16 ky) const
    {
        if (kx > x) {
            w = word(kx - x + 1);
        }
        if (ky > y) {
            h = word(ky - y + 1);
        }
        if (snap) {
            w = std::clamp<i16>(word(w / 8 * 8), 8, 48);
            h = std::clamp<i16>(word(h / 8 * 8), 8, 48);
        }
    }
};

struct ellipse_band {
    i16& rx;
    i16& ry;

    void outline(i16 cx, i16 cy) const
    {
        ellipse(cx, cy, rx, ry, band_colour, band_colour, styleoutline, fillinfo{});
    }
    void place(i16&, i16&) const {}
    void corner(i16 cx, i16 cy, i16& kx, i16& ky) const
    {
        kx = word(std::min(cx + rx, int{lastcolumn}));
        ky = word(std::min(cy + ry, int{lastrow}));
    }
    void resize(i16 cx, i16 cy, i16 kx, i16 ky) const
    {
        if (kx > cx) {
            rx = word(kx - cx);
        }
        if (ky > cy) {
            ry = word(ky - cy);
        }
    }
};

// No button down: the shape's position follows the pointer.
template <class Band>
void follow(i16& b, i16& ox, i16& oy, const Band& band)
{
    i16 x = ox, y = oy;
    do {
        mousepos(b, x, y);
    } while (b == 0 && x == ox && y == oy);
    if (b != 0) {
        return;
    }
    band.outline(ox, oy);
    band.place(x, y);
    ox = x;
    oy = y;
    mouseset(ox, oy);
    band.outline(ox, oy);
}

// The right button held: the pointer stands on the corner and drags it.
template <class Band>
void stretch_corner(i16& b, i16 ox, i16 oy, const Band& band)
{
    i16 kx = 0, ky = 0;
    band.corner(ox, oy, kx, ky);
    const i16 sx = kx, sy = ky;
    mouseset(kx, ky);
    do {
        mousepos(b, kx, ky);
    } while (b == right && kx == sx && ky == sy);
    if (b == right) {
        band.outline(ox, oy);
        band.resize(ox, oy, kx, ky);
        band.outline(ox, oy);
    }
    mouseset(ox, oy);
}

// Leaves write mode 0, also when there is no driver to drag with: the
// callers draw what was selected in the mode a selector leaves.
template <class Band>
void drag(i16& b, i16& x, i16& y, const Band& band)
{
    b = 0;
    if (!machine::mousedriverpresent()) {
        setwmode(0);
        return;
    }
    setwmode(xor_mode);
    band.place(x, y);
    i16 ox = x, oy = y;
    mouseset(ox, oy);
    band.outline(ox, oy);
    while (b == 0 || b == right) {
        if (b == 0) {
            follow(b, ox, oy, band);
        } else {
            stretch_corner(b, ox, oy, band);
        }
    }
    band.outline(ox, oy);
    setwmode(0);
    x = ox;
    y = oy;
}

// Shows the pointer until a click of the left or the right button (or both)
// and hides it again; a click with the middle button is passed over.
void start_click(i16& b, i16& x, i16& y)
{
    mouseshow();
    do {
        mousepos(b, x, y);
    } while (b == 0 || b > both);
    if (b == left) {
        mousewaitup();
    }
    mousehide();
}

// The line from (x0, y0) follows the pointer until a click.
void stretch_line(i16& b, i16 x0, i16 y0, i16& x1, i16& y1)
{
    setwmode(xor_mode);
    mousepos(b, x1, y1);
    i16 sx = x1, sy = y1;
    drawline(x0, y0, sx, sy, band_colour);
    while (b == 0) {
        mousepos(b, x1, y1);
        if (x1 != sx || y1 != sy) {
            drawline(x0, y0, sx, sy, band_colour);
            sx = x1;
            sy = y1;
            drawline(x0, y0, sx, sy, band_colour);
        }
    }
    drawline(x0, y0, sx, sy, band_colour);
    if (b == left) {
        mousewaitup();
    }
}

} // namespace

void dragbox(i16& b, i16& x, i16& y, i16& w, i16& h, i16 snap) { drag(b, x, y, box_band{w, h, snap != 0}); }

void dragellipse(i16& b, i16& cx, i16& cy, i16& rx, i16& ry) { drag(b, cx, cy, ellipse_band{rx, ry}); }

void dragline(i16& b, i16& x0, i16& y0, i16& x1, i16& y1)
{
    if (!machine::mousedriverpresent()) {
        b = 0;
        return;
    }
    const gfxguard kept;
    do {
        if (b == left) {
            x0 = x1;
            y0 = y1;
        } else {
            start_click(b, x0, y0);
        }
        if (b == left) {
            stretch_line(b, x0, y0, x1, y1);
        }
    } while (b < left || b > both);
}

} // namespace pixola
