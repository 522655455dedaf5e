// The tools as the workbench runs them: each takes the mouse until its end
// gesture, drawing with the session's settings.
#include "apps/workbench/session.h"

#include "apps/workbench/picker.h"
#include "apps/workbench/rubber.h"

#include "pixola/pixola.h"
#include "platform/keycodes.h"

namespace workbench {

namespace {

using namespace pixola;

// Waits for a press of a mouse button or a key: the button state and
// where, with Esc read as the right button.
i16 press(i16& x, i16& y)
{
    mouseshow();
    i16 b = 0;
    std::string k;
    while (b == 0) {
        mousepos(b, x, y);
        k = readkey();
        if (keys::is(k, keys::esc)) {
            b = 2;
        }
    }
    mousehide();
    return b;
}

// Fills at every left click until a right click or Esc.
void filltool(session& s, bool border)
{
    for (;;) {
        i16 x = 0, y = 0;
        const i16 b = press(x, y);
        mousewaitup();
        if (b != 1) {
            return;
        }
        s.set.apply();
        const fillinfo ff = s.set.fillrecord();
        border ? borderfill(x, y, ff) : floodfill(x, y, ff);
        s.commit();
    }
}

// As the library's ellipse tool draws them: a gradient fill through
// fillspans, the flat and pattern fills through the write mode's pattern
// source under the drawing.
void drawellipse(const settings& set, i16 cx, i16 cy, i16 rx, i16 ry)
{
    const fillinfo ff = set.fillrecord();
    if (ff.mode == -1) {
        fillellipse(cx, cy, rx, ry, set.fgd, set.bkg, set.style, ff);
        return;
    }
    const gfxguard keep;
    setwmode(static_cast<i16>(getwmode() | (8 * ff.mode)));
    ellipse(cx, cy, rx, ry, set.fgd, set.bkg, set.style, ff);
}

void shape(const settings& set, act a, const rubberband& r)
{
    const fillinfo ff = set.fillrecord();
    switch (a) {
    case act::box: fillrectangle(r.x0, r.y0, r.x1, r.y1, set.fgd, set.bkg, set.style, ff); break;
    case act::roundbox: roundrectangle(r.x0, r.y0, r.x1, r.y1, 8, 8, set.fgd, set.bkg, set.style); break;
    case act::ellipse: drawellipse(set, r.x0, r.y0, r.radiusx(), r.radiusy()); break;
    default: drawline(r.x0, r.y0, r.x1, r.y1, static_cast<i16>(set.fgd)); break;
    }
}

// Shapes pulled out with the left button, one for each drag, until a
// right click or Esc.
void shapetool(session& s, act a)
{
    const rubberband::form f = a == act::ellipse ? rubberband::form::ellipse
                             : a == act::line    ? rubberband::form::line
                                                 : rubberband::form::box;
    for (;;) {
        i16 x = 0, y = 0;
        if (press(x, y) != 1) {
            mousewaitup();
            return;
        }
        rubberband r(f, x, y);
        if (r.pull()) {
            s.set.apply();
            shape(s.set, a, r);
            s.commit();
        }
        mousewaitup();
    }
}

} // namespace

void runtool(session& s, act a)
{
    const gfxguard keep;
    s.set.apply();
    switch (a) {
    case act::box:
    case act::roundbox:
    case act::ellipse:
    case act::line: shapetool(s, a); break;
    case act::flood: filltool(s, false); break;
    case act::border: filltool(s, true); break;
    case act::picker: pickcolours(s.set); break;
    default: break;
    }
}

} // namespace workbench
