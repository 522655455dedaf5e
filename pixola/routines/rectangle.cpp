// Rectangles through drawline, so that every write mode applies.
#include "pixola/routines/rectangle.h"

#include "pixola/core/pixels.h"
#include "pixola/routines/wholerows.h"
#include "platform/services/machine.h"
#include "platform/services/sound.h"

#include <algorithm>
#include <utility>

namespace pixola {
namespace {

constexpr i16 lastcolumn = machine::lastcolumn;
constexpr i16 lastrow = machine::lastrow;

// Each edge runs its full length, so a corner pixel is drawn by two edges.
void outline(i16 x0, i16 y0, i16 x1, i16 y1, i16 colour)
{
    drawline(x0, y0, x1, y0, colour);
    drawline(x1, y0, x1, y1, colour);
    drawline(x0, y1, x1, y1, colour);
    drawline(x0, y0, x0, y1, colour);
}

void interior(i16 x0, i16 y0, i16 x1, i16 y1, i16 colour)
{
    // When both tests pass, one call paints rows y0 to y1 and the loop is skipped.
    if (whole_row(x0, x1) && block_rows(y0, y1)) {
        fill_whole_rows(y0, y1, colour);
        return;
    }
    for (i16 y = y0; y <= y1; ++y) {
        drawline(x0, y, x1, y, colour);
    }
}

} // namespace

void ordercorners(i16& x0, i16& y0, i16& x1, i16& y1)
{
    if (x0 > x1) {
        std::swap(x0, x1);
    }
    if (y0 > y1) {
        std::swap(y0, y1);
    }
    // Clamping after the swaps keeps the order. A span wholly off the screen collapses onto the
    // edge: x0 = -20, x1 = -5 both become 0.
    x0 = std::clamp<i16>(x0, 0, lastcolumn);
    x1 = std::clamp<i16>(x1, 0, lastcolumn);
    y0 = std::clamp<i16>(y0, 0, lastrow);
    y1 = std::clamp<i16>(y1, 0, lastrow);
}

passcolours stylecolours(int fc, int bc, int style)
{
    const auto f = static_cast<i16>(fc), b = static_cast<i16>(bc);
    // With fc 4, bc 7 and style 7, the fill gets 7 and the outline 4.
    if ((style & styleswap) != 0) {
        return {b, f};
    }
    return {f, b};
}

bool stylevalid(int style)
{
    // Higher bits don't count: style 4 fails, style 9 passes as an outline.
    if ((style & styleboth) != 0) {
        return true;
    }
    tone(50, 1);
    tone(2000, 1);
    return false;
}

void rectangle(i16& x0, i16& y0, i16& x1, i16& y1, int fc, int bc, int style)
{
    ordercorners(x0, y0, x1, y1);
    if (!stylevalid(style)) {
        return;
    }
    const passcolours c = stylecolours(fc, bc, style);
    switch (style & styleboth) {
    case styleoutline:
        outline(x0, y0, x1, y1, c.first);
        break;
    case stylefilled:
        interior(x0, y0, x1, y1, c.first);
        break;
    // Only 3 gets here, as stylevalid has turned 0 away. The outline comes second, or the interior
    // would paint over it.
    default:
        interior(x0, y0, x1, y1, c.first);
        outline(x0, y0, x1, y1, c.second);
        break;
    }
}

void rectangle(int x0, int y0, int x1, int y1, int fc, int bc, int style)
{
    // Named i16 copies bind to the reference overload; passing the ints on would call this one
    // again.
    auto a = static_cast<i16>(x0), b = static_cast<i16>(y0);
    auto c = static_cast<i16>(x1), d = static_cast<i16>(y1);
    rectangle(a, b, c, d, fc, bc, style);
}

} // namespace pixola
