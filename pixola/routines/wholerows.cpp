/*
 * Decides from the clip window and write mode whether full-width rows can go as one block, and
 * fills them. The fill does not check again, so block_rows must hold for the same rows and an
 * unchanged gfxstate.
 */
#include "pixola/routines/wholerows.h"

#include "pixola/core/gfxstate.h"
#include "pixola/core/plainstores.h"
#include "platform/services/machine.h"

#include <algorithm>

namespace pixola {
namespace {

constexpr int rowbytes = machine::screenwidth;

// Rows above or below the clip window land on its edge rows, as drawline's
// clamped ends do.
int clip_row(i16 y) { return std::clamp(y, gfxstate.clipy0, gfxstate.clipy1); }

bool wide_window()
{
    const gfxstate_t& g = gfxstate;
    return g.clipx0 == 0 && g.clipx1 == rowbytes - 1 && g.clipy0 >= 0 && g.clipy0 <= g.clipy1 &&
           g.clipy1 < machine::screenheight;
}

} // namespace

bool plain_rows() { return gfxstate.wmode == 0 && wide_window(); }

bool block_rows(i16 y0, i16 y1)
{
    // With clipy0 = 0, rows -2 to 0 all clamp to row 0, which a block would touch once, not three
    // times.
    const bool inside = y0 >= gfxstate.clipy0 && y1 <= gfxstate.clipy1;
    return wide_window() && (gfxstate.wmode == 0 || ((gfxstate.wmode & 24) == 0 && inside));
}

void fill_whole_rows(i16 y0, i16 y1, i16 colour)
{
    const int top = clip_row(y0);
    const int bottom = clip_row(y1);
    if (gfxstate.wmode == 0) {
        plainstores::whole_rows(machine::framebuffer(), top, bottom, static_cast<u8>(colour));
        return;
    }
    // Rows 10 to 12 become one span of 3 * 320 = 960 pixels starting at byte 3200.
    gfxstate.span(machine::framebuffer() + rowbytes * top, 0, top, rowbytes * (bottom - top + 1),
                  static_cast<u8>(colour));
}

} // namespace pixola
