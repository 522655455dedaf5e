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
    default: drawellipse(set, r.x0, r.y0, r.radiusx(), r.radiusy()); break;
    }
}

// Shapes pulled out with the left button, one for each drag, until a
// right click or Esc.
void shapetool(session& s, act a)
{
    const auto f = a == act::ellipse ? rubberband::form::ellipse : rubberband::form::box;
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

// Lines from click to click with the library's line selector: a left click
// ends a line and starts the next one there, a right click ends a line
// alone; a right click before a line has begun, or both buttons, end the
// tool.
void linetool(session& s)
{
    i16 b = 0, x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    for (;;) {
        if (b != 1) {
            x1 = y1 = -1; // still so after a right click that began no line
        }
        dragline(b, x0, y0, x1, y1);
        if ((b != 1 && b != 2) || x1 < 0) {
            mousewaitup();
            return;
        }
        s.set.apply();
        drawline(x0, y0, x1, y1, static_cast<i16>(s.set.fgd));
        s.commit();
        mousewaitup();
    }
}

// A rectangle of at most 48 x 48 pixels picked with dragbox (a left click
// takes it) is edited enlarged in the image editor and, when the editing is
// accepted, pasted back. The colours chosen in the editor stay.
void imagetool(session& s)
{
    i16 b = 0, x = 0, y = 0, w = 16, h = 16;
    mousepos(b, x, y);
    mousewaitup();
    dragbox(b, x, y, w, h, 1);
    mousewaitup();
    if (b != 1) {
        return;
    }
    intarray image(1 + (w * h + 1) / 2);
    grabimage(x, y, x + w - 1, y + h - 1, image, 0);
    const intarray backup = image;
    const picture before = takepicture();
    i16 accepted = 0;
    editimage(accepted, image.view(), backup.view());
    s.set.fgd = getfgd();
    s.set.bkg = getbkg();
    showpicture(before);
    if (accepted != 0) {
        pastimage(x, y, image, 0);
        s.commit();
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
    case act::ellipse: shapetool(s, a); break;
    case act::line: linetool(s); break;
    case act::airbrush: airbrush(s.set.sprayrange ? 0 : 1); break;
    case act::flood: filltool(s, false); break;
    case act::border: filltool(s, true); break;
    case act::text: edittext(); break;
    case act::rotate: rotatepal(); break;
    case act::cycle: cyclepal(); break;
    case act::imageedit: imagetool(s); break;
    case act::picker: pickcolours(s.set); break;
    default: break;
    }
    mousewaitup(); // the click that ended the tool is not a command
    s.commit();
}

} // namespace workbench
