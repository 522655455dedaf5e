#include "pixola/routines/wholerows.h"

#include "pixola/core/fillbytes.h"
#include "pixola/core/gfxstate.h"
#include "platform/machine.h"

#include <utility>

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

void storerow(i16 x0, i16 y, i16 x1, i16 colour)
{
    if (x0 > x1) {
        std::swap(x0, x1);
    }
    const int left = std::clamp<int>(x0, 0, rowbytes - 1);
    const int right = std::clamp<int>(x1, 0, rowbytes - 1);
    fillbytes(machine::framebuffer() + rowbytes * cliprow(y) + left, static_cast<u8>(colour),
              static_cast<std::size_t>(right - left + 1));
}

void fillwholerows(i16 y0, i16 y1, i16 colour)
{
    const int top = cliprow(y0);
    const int bottom = cliprow(y1);
    fillbytes(machine::framebuffer() + rowbytes * top, static_cast<u8>(colour),
              static_cast<std::size_t>(rowbytes * (bottom - top + 1)));
}

} // namespace pixola
