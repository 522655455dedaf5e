// The span-list painter. Gradient arithmetic is 16-bit fixed point with five
// fractional bits (positions and distances times 32, divided by the step);
// only the radial squares are wider.
#include "pixola/routines/fillspans.h"
#include "pixola/routines/spanorder.h"

#include "pixola/core/gfxstate.h"
#include "pixola/core/pixels.h"
#include "pixola/core/plainstores.h"
#include "pixola/core/random.h"
#include "pixola/routines/wholerows.h"
#include "platform/services/machine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace pixola {
namespace {

constexpr int fixed_one = 32;
constexpr int row_entries = machine::screenwidth + 1;

i16 wrap16(int v) { return static_cast<i16>(v); }
// A value times 32 in 16 bits, as the gradients keep their positions.
i16 fixed(int v) { return wrap16(wrap16(v) * fixed_one); }

// The gradient's colours, lo..hi of the palette, at most 256.
struct colour_table {
    std::array<u8, 256> colour{};
    int n = 0;

    i16 at(int index) const { return colour[std::clamp(index, 0, n - 1)]; }
};

colour_table make_table(int f, int b, bool reverse)
{
    int lo = std::min(f, b), hi = std::max(f, b);
    if (hi == lo) {
        ++hi;
    }
    if (hi > 255) {
        lo = 0;
        hi = 255;
    }
    colour_table t;
    t.n = hi - lo + 1;
    for (int k = 0; k < t.n; ++k) {
        t.colour[k] = static_cast<u8>(lo + k);
    }
    if (reverse) {
        std::reverse(t.colour.begin(), t.colour.begin() + t.n);
    }
    return t;
}

i16 step_over(i16 extent, int n) { return std::max<i16>(wrap16(extent / n), fixed_one); }

// Half the pixels keep their band; the others move up with a chance that
// grows with the position inside the band, else down.
int dithered(i16 v, i16 base, i16 step)
{
    if (rndint(256) < 128) {
        return base;
    }
    const i16 r = rndint(step);
    return wrap16(v - base * step) > r ? base + 1 : base - 1;
}

std::int64_t isqrt(std::int64_t d)
{
    auto r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(d)));
    while (r * r > d) {
        --r;
    }
    while ((r + 1) * (r + 1) <= d) {
        ++r;
    }
    return r;
}

// Colours a span pixel by pixel and stores the part of it on the screen with
// putspan. Pixels off the screen are coloured all the same, so that they
// draw their random numbers and later spans see the sequence unchanged.
template <class colourfn>
void paint_row(const span& s, colourfn colourof)
{
    std::array<i16, row_entries> row;
    int n = 0;
    const bool onscreen = s.y >= 0 && s.y < machine::screenheight;
    for (int x = s.x0; x <= s.x1; ++x) {
        const i16 c = colourof(x);
        if (onscreen && x >= 0 && x < machine::screenwidth) {
            row[n++] = c;
        }
    }
    row[n] = -1;
    if (n > 0) {
        putspan(std::max<i16>(s.x0, 0), s.y, row);
    }
}

// Horizontal and radial positions, distances and steps are kept wide: far
// off the screen a 16-bit value times 32 would wrap and turn the colours
// over. Inside 16 bits they are the same numbers.
int wide_step(std::int64_t extent, int n)
{
    return static_cast<int>(std::clamp<std::int64_t>(extent / n, fixed_one, INT32_MAX));
}

// The index of a pixel v / step into its band: as it is, dithered, or the
// first entry for any other dither value.
int band_index(i16 dither, std::int64_t v, int step)
{
    const std::int64_t base = v / step;
    if (dither == 0) {
        return static_cast<int>(std::min<std::int64_t>(base, INT32_MAX));
    }
    if (dither != -1) {
        return 0;
    }
    if (step <= INT16_MAX && v <= INT16_MAX) {
        return dithered(static_cast<i16>(v), static_cast<i16>(base), static_cast<i16>(step));
    }
    // Bands too wide for 16 bits: the same rule, the remainder drawn within
    // the largest range the generator gives.
    if (rndint(256) < 128) {
        return static_cast<int>(std::min<std::int64_t>(base, INT32_MAX));
    }
    const i16 r = rndint(INT16_MAX);
    const std::int64_t within = (v - base * step) * INT16_MAX / step;
    return static_cast<int>(std::min<std::int64_t>(within > r ? base + 1 : base - 1, INT32_MAX));
}

void vertical(std::span<const span> list, i16 dither, const colour_table& t)
{
    const i16 ytop = list.front().y;
    const i16 step = step_over(fixed(list.back().y - ytop), t.n);
    for (const span& s : list) {
        const i16 v = fixed(s.y - ytop);
        const i16 base = wrap16(v / step);
        if (dither == 0) {
            drawline(s.x0, s.y, s.x1, s.y, t.at(base));
        } else if (dither == -1) {
            paint_row(s, [&](int) { return t.at(dithered(v, base, step)); });
        }
    }
}

void horizontal(std::span<const span> list, i16 dither, const colour_table& t)
{
    for (const span& s : list) {
        const int step = wide_step(std::int64_t{s.x1 - s.x0} * fixed_one, t.n);
        paint_row(s,
                  [&](int x) { return t.at(band_index(dither, std::int64_t{x - s.x0} * fixed_one, step)); });
    }
}

std::int64_t distance(std::int64_t dx, std::int64_t dy) { return isqrt(dx * dx + dy * dy); }

void radial(std::span<const span> list, i16 cx, i16 cy, i16 dither, const colour_table& t)
{
    const int ytop = list.front().y, ybot = list.back().y;
    int minx = list.front().x0, maxx = list.front().x1;
    for (const span& s : list) {
        minx = std::min<int>(minx, s.x0);
        maxx = std::max<int>(maxx, s.x1);
    }
    const int dx = std::max(maxx - cx, cx - minx);
    const int dy = std::max(ybot - cy, cy - ytop);
    const int step = wide_step((distance(dx, dy) + 1) * fixed_one, t.n);
    for (const span& s : list) {
        paint_row(
            s, [&](int x) { return t.at(band_index(dither, distance(x - cx, s.y - cy) * fixed_one, step)); });
    }
}

void gradient_fill(std::span<const span> list, i16 cx, i16 cy, const fillinfo& ff, const colour_table& t)
{
    switch (ff.gradient) {
    case 0:
        vertical(list, ff.dither, t);
        break;
    case 1:
        radial(list, cx, cy, ff.dither, t);
        break;
    case 2:
        horizontal(list, ff.dither, t);
        break;
    default:
        break;
    }
}

// What a pass over a list tells of its order.
struct list_order {
    bool sorted = true;
    bool repeats = false; // two neighbours equal in all three fields
};

// Puts x0 <= x1 in every span and tells whether the list is then in order:
// one pass without branches, as most fills hand their rows over in order.
list_order order_ends(std::span<span> list)
{
    list_order o;
    std::int64_t last = INT64_MIN;
    for (span& s : list) {
        const i16 lo = std::min(s.x0, s.x1), hi = std::max(s.x0, s.x1);
        s.x0 = lo;
        s.x1 = hi;
        const std::int64_t key = order_of(s);
        o.sorted &= key >= last;
        o.repeats |= key == last;
        last = key;
    }
    return o;
}

// Out of line, as few spans need it.
[[gnu::noinline]] void clamped_span(u8* fb, const span& s, i16 colour)
{
    plainstores::clamped_row(fb, s.x0, s.y, s.x1, colour);
}

// Paints a flat fill in plain stores straight from the list while ordering
// its ends, up to the first span out of order; tells how many it painted.
std::size_t paint_plain(std::span<span> list, i16 colour)
{
    u8* const fb = machine::framebuffer();
    const int top = gfxstate.clipy0, rows = gfxstate.clipy1 - top;
    const auto c = static_cast<u8>(colour);
    std::int64_t last = INT64_MIN;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int y = list[i].y;
        int lo = list[i].x0, hi = list[i].x1;
        if (lo > hi) [[unlikely]] {
            std::swap(lo, hi);
            list[i].x0 = static_cast<i16>(lo);
            list[i].x1 = static_cast<i16>(hi);
        }
        const std::int64_t key = order_of(y, lo, hi);
        if (key < last) {
            return i;
        }
        last = key;
        // Spans on the screen and in the clip window need no clamping.
        if (lo >= 0 && hi < machine::screenwidth &&
            static_cast<unsigned>(y - top) <= static_cast<unsigned>(rows)) [[likely]] {
            plainstores::row(fb, y, lo, hi, c);
        } else {
            clamped_span(fb, list[i], colour);
        }
    }
    return list.size();
}

// A flat fill in plain stores: stores of one colour show the same in any
// order and a repeat stores the same pixels again, so a list in order is
// painted as its order is checked, and only a list out of order waits for
// its sort (the spans painted before are painted again). Counted into
// order by row and first column, a list is out of order only where spans
// share both, which the painting pass finds.
void fill_plain(std::span<span> list, i16 colour)
{
    std::size_t inorder = paint_plain(list, colour);
    if (inorder < list.size()) {
        sort_rows_and_columns(list, inorder);
        inorder = paint_plain(list, colour);
        if (inorder < list.size()) {
            paint_plain(list.subspan(order_ties(list, inorder)), colour);
        }
    }
}

// Whether the list is the one full-screen fills hand over: whole rows in
// order, one on each row from the first down. Reading such a list costs
// less than ordering its ends, which it does not need, and in plain stores
// its rows are one block of the frame buffer.
bool rows_down(std::span<const span> list)
{
    int y = list.front().y;
    for (const span& s : list) {
        if ((s.y != y) | (s.x0 > 0) | (s.x1 < machine::screenwidth - 1)) {
            return false;
        }
        ++y;
    }
    return true;
}

// The write mode of a flat fill: 0, 8, 16 or 24 for modes 0 to 3, and 0
// for any other.
i16 flat_mode(i16 mode) { return mode <= 3 ? static_cast<i16>(mode * 8) : 0; }

// Paints a list in order, with fgd, bkg and write mode 0 as fillspans found
// them; rows_down tells that the list is whole rows down the screen.
void paint_ordered(std::span<const span> list, bool rows_down, i16 cx, i16 cy, const fillinfo& ff)
{
    if (list.empty()) {
        return;
    }
    const i16 f = getfgd();
    if (ff.mode >= 0) {
        setwmode(flat_mode(ff.mode));
        if (plain_rows()) {
            if (rows_down) {
                fill_whole_rows(list.front().y, list.back().y, f);
                return;
            }
            plainstores::span_list(machine::framebuffer(), list, f);
            return;
        }
        for (const span& s : list) {
            drawline(s.x0, s.y, s.x1, s.y, f);
        }
    } else if (ff.mode == -1) {
        gradient_fill(list, cx, cy, ff, make_table(f, getbkg(), ff.reverse == -1));
    }
}

} // namespace

void fillspans(std::span<span> list, i16 count, i16 capacity, i16 cx, i16 cy, const fillinfo& ff)
{
    (void)capacity;
    const gfxguard kept;
    setwmode(0);
    // Spans past the end of the caller's list do not exist.
    const auto used = list.first(std::clamp<std::size_t>(count < 0 ? 0 : count, 0, list.size()));
    // Whole rows down the screen are in order with their ends ordered.
    if (!used.empty() && rows_down(used)) {
        paint_ordered(used, true, cx, cy, ff);
        return;
    }
    if (ff.mode >= 0 && flat_mode(ff.mode) == 0 && plain_rows()) {
        fill_plain(used, getfgd());
        return;
    }
    list_order o = order_ends(used);
    if (!o.sorted) {
        sortspans(used);
        o.repeats = std::adjacent_find(used.begin(), used.end(), same_span) != used.end();
    }
    // A repeated span paints the same pixels again, unless dithering draws
    // random numbers for each of its pixels: otherwise repeats (a shape far
    // off the screen clamps thousands onto one row) are painted once.
    const bool dithered = ff.mode == -1 && ff.dither == -1;
    if (!dithered && o.repeats) {
        spanlist once(used.begin(), used.end());
        once.erase(std::unique(once.begin(), once.end(), same_span), once.end());
        paint_ordered(once, false, cx, cy, ff);
        return;
    }
    paint_ordered(used, false, cx, cy, ff);
}

void fillorderedspans(std::span<const span> list, i16 cx, i16 cy, const fillinfo& ff)
{
    const gfxguard kept;
    setwmode(0);
    paint_ordered(list, !list.empty() && rows_down(list), cx, cy, ff);
}

} // namespace pixola
