#include "pixola/routines/wholerows.h"

#include "pixola/core/fillbytes.h"
#include "pixola/core/gfxstate.h"
#include "platform/machine.h"


namespace pixola {
namespace {

constexpr int rowbytes = machine::screenwidth;

// Rows above or below the clip window land on its edge rows, as drawline's
// clamped ends do.
int cliprow(i16 y) { return std::clamp(y, gfxstate.clipy0, gfxstate.clipy1); }

} // namespace

bool plainrows()
{
    const gfxstate_t& g = gfxstate;
    return g.wmode == 0 && g.clipx0 == 0 && g.clipx1 == rowbytes - 1 && g.clipy0 >= 0 && g.clipy0 <= g.clipy1 &&
           g.clipy1 < machine::screenheight;
}

void fillwholerows(i16 y0, i16 y1, i16 colour)
{
    const int top = cliprow(y0);
    const int bottom = cliprow(y1);
    fillbytes(machine::framebuffer() + rowbytes * top, static_cast<u8>(colour),
              static_cast<std::size_t>(rowbytes * (bottom - top + 1)));
}

} // namespace pixola
