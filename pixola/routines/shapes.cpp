// Shapes built on one incremental ellipse stepping. The stepping's terms are
// held in 64 bits: the squared radii times a radius pass 32 bits once a
// radius nears 725, and a shape that large still shows on the screen.
#include "pixola/routines/shapes.h"

#include "pixola/core/gfxstate.h"
#include "pixola/core/pixels.h"
#include "pixola/core/plainstores.h"
#include "pixola/routines/rectangle.h"
#include "platform/services/machine.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

namespace pixola {
namespace {

using i64 = std::int64_t;

constexpr i64 lastcolumn = machine::lastcolumn;
constexpr i64 lastrow = machine::lastrow;

// A point for plot and drawline, which clamp it to the screen themselves;
// one beyond the 16-bit range is brought to its edge first so that it is
// clamped towards the right side.
i16 coord(i64 v)
{
    return static_cast<i16>(
        std::clamp<i64>(v, std::numeric_limits<i16>::min(), std::numeric_limits<i16>::max()));
}

// n / 4 rounded to the nearest integer; n / 4 never ends in one half here.
i64 round_quarter(i64 n)
{
    const i64 q = n + 2;
    return q >= 0 ? q / 4 : -((-q + 3) / 4);
}

// Calls emit(x, y) for every step of the ellipse with radii a and b: each
// step stands for the four points (+-x, +-y) around the centre. Region 1
// steps along x while the slope is shallow, region 2 along y.
template <class Emit>
void step_ellipse(i64 a, i64 b, Emit emit)
{
    const i64 aa = a * a, bb = b * b, aa2 = 2 * aa, bb2 = 2 * bb;
    i64 x = 0, y = b, px = 0, py = aa2 * b;
    // aa is a square, so a quarter of it is exact or ends in .25.
    i64 d = bb - aa * b + aa / 4;
    while (px < py) {
        emit(x, y);
        if (d > 0) {
            --y;
            py -= aa2;
            d -= py;
        }
        ++x;
        px += bb2;
        d += bb + px;
    }
    d += round_quarter(3 * (aa - bb) - 2 * (px + py));
    while (y >= 0) {
        emit(x, y);
        if (d < 0) {
            ++x;
            px += bb2;
            d += px;
        }
        --y;
        py -= aa2;
        d += aa - py;
    }
}

// The centres of the four quarter ellipses: all four coincide for an
// ellipse and sit inside the corners of a rounded rectangle.
struct quarters {
    i64 xl, xr, yt, yb;
};

void curve_points(const quarters& q, i16 rx, i16 ry, i16 colour)
{
    step_ellipse(rx, ry, [&](i64 x, i64 y) {
        const i16 xl = coord(q.xl - x), xr = coord(q.xr + x);
        const i16 yt = coord(q.yt - y), yb = coord(q.yb + y);
        plot(xr, yb, colour);
        plot(xl, yb, colour);
        plot(xr, yt, colour);
        plot(xl, yt, colour);
    });
}

// Rows off the screen land on its edge rows instead of being dropped.
void curve_rows(const quarters& q, i16 rx, i16 ry, i16 colour)
{
    step_ellipse(rx, ry, [&](i64 x, i64 y) {
        const i16 xl = coord(std::max<i64>(q.xl - x, 0));
        const i16 xr = coord(std::min(q.xr + x, lastcolumn));
        const i16 yt = coord(std::max<i64>(q.yt - y, 0));
        const i16 yb = coord(std::min(q.yb + y, lastrow));
        drawline(xl, yt, xr, yt, colour);
        drawline(xl, yb, xr, yb, colour);
    });
}

// Runs the passes of a valid style: fill(first colour, second colour) and
// outline(colour), the outline of style 3 over the fill in the second colour.
template <class Fill, class Outline>
void draw_passes(int fc, int bc, int style, Fill fill, Outline outline)
{
    const passcolours c = stylecolours(fc, bc, style);
    switch (style & styleboth) {
    case styleoutline:
        outline(c.first);
        break;
    case stylefilled:
        fill(c.first, c.second);
        break;
    default:
        fill(c.first, c.second);
        outline(c.second);
        break;
    }
}

// fillspans counts its spans in 16 bits.
constexpr std::size_t most_spans = 32767;

bool same_span(const span& a, const span& b) { return a.y == b.y && a.x0 == b.x0 && a.x1 == b.x1; }

// Drops every pair of spans that repeats the pair before it; such a pair
// paints nothing new.
void drop_repeats(spanlist& list)
{
    std::size_t kept = 0;
    for (std::size_t k = 0; k + 1 < list.size(); k += 2) {
        if (kept >= 2 && same_span(list[kept - 2], list[k]) && same_span(list[kept - 1], list[k + 1])) {
            continue;
        }
        list[kept++] = list[k];
        list[kept++] = list[k + 1];
    }
    list.resize(kept);
}

// fillellipse's span list of an ellipse wholly on the screen: every row from
// the top to the bottom gets the pair of its last, widest step (region 1
// widens a row step by step). The tops go down to the middle row and the
// bottoms come up to it, so the tops in order and then the bottoms
// backwards are the list in the painter's order. The steps only note each
// row's half width, in the bottom span's x1; the pairs are written once the
// widths are known.
spanlist sorted_ellipse_spans(i16 cx, i16 cy, i16 rx, i16 ry)
{
    const auto rows = static_cast<std::size_t>(ry) + 1;
    spanlist list(2 * rows);
    span* bottoms = list.data() + rows;
    step_ellipse(rx, ry, [bottoms](i64 x, i64 y) { bottoms[y].x1 = static_cast<i16>(x); });
    for (std::size_t k = 0; k < rows; ++k) {
        const i16 half = bottoms[k].x1, dy = static_cast<i16>(k);
        const auto xl = static_cast<i16>(cx - half), xr = static_cast<i16>(cx + half);
        list[rows - 1 - k] = {static_cast<i16>(cy - dy), xl, xr};
        bottoms[k] = {static_cast<i16>(cy + dy), xl, xr};
    }
    return list;
}

// fillellipse's span list, and whether it is in the painter's order.
struct ellipse_list {
    spanlist spans;
    bool inorder = false;
};

// fillellipse's span list: two spans a step. One that leaves the screen has
// its spans clamped onto it, so that fillspans gets only spans on the
// screen, and keeps every pair. Radii in the tens of thousands make more
// pairs than fillspans can count; their repeats then go, and as the clamped
// ends move one way only, a few thousand spans are left at most.
ellipse_list ellipse_spans(i16 cx, i16 cy, i16 rx, i16 ry)
{
    // A negative radius steps like a positive one, so its size decides.
    const int ax = std::abs(rx), ay = std::abs(ry);
    const bool clipping = cx + ax > lastcolumn || cx - ax < 0 || cy + ay > lastrow || cy - ay < 0;
    if (!clipping) {
        return {ry < 0 ? spanlist{} : sorted_ellipse_spans(cx, cy, rx, ry), true};
    }
    spanlist list;
    list.reserve(static_cast<std::size_t>(3 * std::max(ax, ay) + 3));
    step_ellipse(rx, ry, [&](i64 x, i64 y) {
        const i64 xl = std::clamp<i64>(cx - x, 0, lastcolumn), xr = std::clamp<i64>(cx + x, 0, lastcolumn);
        const i64 yt = std::clamp<i64>(cy - y, 0, lastrow), yb = std::clamp<i64>(cy + y, 0, lastrow);
        list.push_back({static_cast<i16>(yt), static_cast<i16>(xl), static_cast<i16>(xr)});
        list.push_back({static_cast<i16>(yb), static_cast<i16>(xl), static_cast<i16>(xr)});
    });
    if (list.size() > most_spans) {
        drop_repeats(list);
    }
    return {std::move(list), false};
}

// Whether fillellipse's fill is plain rows: flat (ff.mode 0, or 4 and up,
// which fillspans paints in write mode 0) and every row of the ellipse on
// the screen and in the clip window, where the painter's stores need no
// clamping.
bool plain_ellipse_fill(i16 cx, i16 cy, i16 rx, i16 ry, const fillinfo& ff)
{
    const gfxstate_t& g = gfxstate;
    const int ax = std::abs(rx);
    const bool flat = ff.mode == 0 || ff.mode >= 4;
    return flat && ry >= 0 && cx - ax >= std::max<int>(g.clipx0, 0) &&
           cx + ax <= std::min<int>(g.clipx1, lastcolumn) && cy - ry >= std::max<int>(g.clipy0, 0) &&
           cy + ry <= std::min<int>(g.clipy1, lastrow);
}

// What the painter stores of such an ellipse: each row's last, widest step
// (the stepping leaves a row only after its widest step), as the rows above
// and below the centre. The rows go straight from the steps into plain
// stores, without a span list.
void plain_ellipse_rows(i16 cx, i16 cy, i16 rx, i16 ry, u8 colour)
{
    u8* const fb = machine::framebuffer();
    const auto store_rows = [=](i64 dy, i64 half) {
        const int left = static_cast<int>(cx - half), right = static_cast<int>(cx + half);
        if (dy == 0) {
            plainstores::row(fb, cy, left, right, colour);
        } else {
            plainstores::row_pair(fb, static_cast<int>(cy - dy), static_cast<int>(cy + dy), left, right,
                                  colour);
        }
    };
    i64 row = ry, half = 0;
    step_ellipse(rx, ry, [&](i64 x, i64 y) {
        if (y != row) {
            store_rows(row, half);
            row = y;
        }
        half = x;
    });
    store_rows(row, half);
}

} // namespace

void fillrectangle(i16& x0, i16& y0, i16& x1, i16& y1, int fc, int bc, int style, const fillinfo& ff)
{
    ordercorners(x0, y0, x1, y1);
    if (!stylevalid(style)) {
        return;
    }
    auto fill = [&](i16 colour, i16) {
        if (ff.mode == 0) {
            rectangle(x0, y0, x1, y1, colour, colour, stylefilled);
            return;
        }
        spanlist list;
        for (int y = y0; y <= y1; ++y) {
            list.push_back({static_cast<i16>(y), x0, x1});
        }
        const auto cx = static_cast<i16>((x1 - x0) / 2 + x0);
        const auto cy = static_cast<i16>((y1 - y0) / 2 + y0);
        fillspans(list, static_cast<i16>(list.size()), 200, cx, cy, ff);
    };
    auto outline = [&](i16 colour) { rectangle(x0, y0, x1, y1, colour, colour, styleoutline); };
    draw_passes(fc, bc, style, fill, outline);
}

void fillrectangle(int x0, int y0, int x1, int y1, int fc, int bc, int style, const fillinfo& ff)
{
    auto a = static_cast<i16>(x0), b = static_cast<i16>(y0);
    auto c = static_cast<i16>(x1), d = static_cast<i16>(y1);
    fillrectangle(a, b, c, d, fc, bc, style, ff);
}

void roundrectangle(i16& x0, i16& y0, i16& x1, i16& y1, i16& rx, i16& ry, int fc, int bc, int style)
{
    ordercorners(x0, y0, x1, y1);
    rx = std::min<i16>(rx, static_cast<i16>((x1 - x0) / 2));
    ry = std::min<i16>(ry, static_cast<i16>((y1 - y0) / 2));
    if (!stylevalid(style)) {
        return;
    }
    // A negative radius puts the corner centres outside the rectangle; past
    // the 16-bit range they stop at its end.
    const i16 xlc = coord(x0 + rx), xrc = coord(x1 - rx);
    const i16 ytc = coord(y0 + ry), ybc = coord(y1 - ry);
    const quarters q{xlc, xrc, ytc, ybc};
    auto fill = [&](i16 colour, i16) {
        curve_rows(q, rx, ry, colour);
        for (int y = ytc; y <= ybc; ++y) {
            drawline(x0, static_cast<i16>(y), x1, static_cast<i16>(y), colour);
        }
    };
    auto outline = [&](i16 colour) {
        curve_points(q, rx, ry, colour);
        drawline(xlc, y0, xrc, y0, colour);
        drawline(x1, ytc, x1, ybc, colour);
        drawline(xlc, y1, xrc, y1, colour);
        drawline(x0, ytc, x0, ybc, colour);
    };
    draw_passes(fc, bc, style, fill, outline);
}

void roundrectangle(int x0, int y0, int x1, int y1, int rx, int ry, int fc, int bc, int style)
{
    auto a = static_cast<i16>(x0), b = static_cast<i16>(y0);
    auto c = static_cast<i16>(x1), d = static_cast<i16>(y1);
    auto e = static_cast<i16>(rx), f = static_cast<i16>(ry);
    roundrectangle(a, b, c, d, e, f, fc, bc, style);
}

void ellipse(i16 cx, i16 cy, i16 rx, i16 ry, int fc, int bc, int style, const fillinfo&)
{
    if (!stylevalid(style)) {
        return;
    }
    const quarters q{cx, cx, cy, cy};
    draw_passes(
        fc, bc, style, [&](i16 colour, i16) { curve_rows(q, rx, ry, colour); },
        [&](i16 colour) { curve_points(q, rx, ry, colour); });
}

void fillellipse(i16 cx, i16 cy, i16 rx, i16 ry, int fc, int bc, int style, const fillinfo& ff)
{
    const gfxguard kept;
    if (stylevalid(style)) {
        const quarters q{cx, cx, cy, cy};
        auto fill = [&](i16 colour, i16 other) {
            if (plain_ellipse_fill(cx, cy, rx, ry, ff)) {
                plain_ellipse_rows(cx, cy, rx, ry, static_cast<u8>(colour));
                return;
            }
            ellipse_list list = ellipse_spans(cx, cy, rx, ry);
            setfgd(colour);
            setbkg(other);
            if (list.inorder) {
                fillorderedspans(list.spans, cx, cy, ff);
                return;
            }
            const auto capacity = static_cast<i16>(3 * std::max(std::abs(rx), std::abs(ry)) + 2);
            fillspans(list.spans, static_cast<i16>(list.spans.size()), capacity, cx, cy, ff);
        };
        draw_passes(fc, bc, style, fill, [&](i16 colour) { curve_points(q, rx, ry, colour); });
    }
}

} // namespace pixola
