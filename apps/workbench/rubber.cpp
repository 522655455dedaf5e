/*
 * Tracks a dragged shape by drawing its outline twice at each place, the second drawing undoing
 * the first.
 */
#include "apps/workbench/rubber.h"

#include "pixola/core/gfxstate.h"
#include "pixola/devices/mouse.h"
#include "pixola/routines/rectangle.h"
#include "pixola/routines/shapes.h"

namespace workbench {

using namespace pixola;

void rubberband::outline() const
{
    switch (form_) {
    case form::box: rectangle(x0, y0, x1, y1, 255, 255, styleoutline); break;
    case form::ellipse: ellipse(x0, y0, radiusx(), radiusy(), 255, 255, styleoutline, fillinfo{}); break;
    }
}

bool rubberband::pull()
{
    const gfxguard keep;
    setwmode(3);
    outline();
    i16 b = 1;
    while (b == 1) {
        i16 x = x1, y = y1;
        mousepos(b, x, y);
        if (x != x1 || y != y1) {
            // Erases the old outline, so it must come before x1 and y1 change; otherwise traces
            // would stay on the picture.
            outline();
            x1 = x;
            y1 = y;
            outline();
        }
    }
    outline();
    return b == 0;
}

} // namespace workbench
