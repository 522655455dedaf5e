#include "platform/sdl/scaler.h"

#include "platform/services/machine.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace pixola::sdl {

std::vector<tap> axis_taps(int out, int src, filter f, int factor)
{
    std::vector<tap> taps(static_cast<std::size_t>(std::max(out, 0)));
    // The linear step reads the whole-multiple stage (sharp) or the source.
    const int stage = f == filter::sharp ? src * factor : src;
    const int per = f == filter::sharp ? factor : 1;
    for (int i = 0; i < out; ++i) {
        tap& t = taps[static_cast<std::size_t>(i)];
        if (f == filter::nearest) {
            // The source pixel under the output pixel's centre.
            t.s0 = t.s1 =
                std::min(src - 1, static_cast<int>((2 * static_cast<std::int64_t>(i) + 1) * src / (2 * out)));
            continue;
        }
        // The output pixel's centre in the stage, in 1/256 of a pixel, less
        // half a pixel: between the centres of stage pixels i0 and i0 + 1.
        const std::int64_t at =
            std::max<std::int64_t>(0, (2 * static_cast<std::int64_t>(i) + 1) * stage * 256 / (2 * out) - 128);
        const int i0 = std::min(stage - 1, static_cast<int>(at >> 8));
        const int i1 = std::min(stage - 1, i0 + 1);
        t.s0 = i0 / per;
        t.s1 = i1 / per;
        t.w = t.s0 == t.s1 ? 0 : static_cast<unsigned>(at & 255);
        if (t.w == 0) {
            t.s1 = t.s0;
        }
    }
    return taps;
}

scaler::scaler(const rect& view, filter f, int maxfactor) : view_(view)
{
    const point factors = sharp_factors(view, maxfactor);
    cols_ = axis_taps(view.w, machine::screenwidth, f, factors.x);
    rows_ = axis_taps(view.h, machine::screenheight, f, factors.y);
    if (std::all_of(cols_.begin(), cols_.end(), [](const tap& t) { return t.w == 0; })) {
        colours_.resize(machine::framebytes);
        runs_.assign(machine::screenwidth, 0);
        for (const tap& t : cols_) {
            ++runs_[static_cast<std::size_t>(t.s0)];
        }
        runs_of_three_ = std::all_of(runs_.begin(), runs_.end(), [](std::uint16_t n) { return n == 3; });
    }
    for (auto& l : lines_) {
        l.resize(static_cast<std::size_t>(std::max(view.w, 0)));
    }
}

namespace {

template <int run, class colour_at>
void spread_evenly(std::size_t count, colour_at colour, std::uint32_t* dst)
{
    for (std::size_t i = 0; i < count; ++i, dst += run) {
        const std::uint32_t c = colour(i);
        for (int n = 0; n < run; ++n) {
            dst[n] = c;
        }
    }
}

// Colours at the output's width, each stored over its run of columns; the
// usual widths, where every run is as long, in loops of their own.
template <class colour_at>
void spread(const std::vector<std::uint16_t>& runs, bool runs_of_three, colour_at colour, std::uint32_t* dst)
{
    if (runs_of_three) {
        return spread_evenly<3>(runs.size(), colour, dst);
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::uint32_t c = colour(i);
        for (std::uint16_t n = runs[i]; n != 0; --n) {
            *dst++ = c;
        }
    }
}

// A source row at the output's width where columns blend: two colours mixed
// a column.
void widen(const std::uint8_t* src, const std::uint32_t* palette, const std::vector<tap>& cols,
           std::uint32_t* dst)
{
    for (std::size_t x = 0; x < cols.size(); ++x) {
        const tap& c = cols[x];
        dst[x] = mix(palette[src[c.s0]], palette[src[c.s1]], c.w);
    }
}

// Two rows mixed, b weighing w / 256: mix() byte by byte, in lanes the
// compiler can widen to 16 bits (a byte's two products never pass 65,280).
void blend(const std::uint32_t* a, const std::uint32_t* b, unsigned w, std::uint32_t* dst, std::size_t n)
{
    const auto* a8 = reinterpret_cast<const std::uint8_t*>(a);
    const auto* b8 = reinterpret_cast<const std::uint8_t*>(b);
    auto* d8 = reinterpret_cast<std::uint8_t*>(dst);
    const auto wa = static_cast<std::uint16_t>(256 - w), wb = static_cast<std::uint16_t>(w);
    for (std::size_t i = 0; i < 4 * n; ++i) {
        d8[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(a8[i] * wa + b8[i] * wb) >> 8);
    }
}

} // namespace

const std::uint32_t* scaler::widened(const std::uint8_t* frame, const std::uint32_t* palette, int row,
                                     int slot)
{
    auto& line = lines_[slot];
    if (linerow_[slot] != row) {
        widen(frame + row * machine::screenwidth, palette, cols_, line.data());
        linerow_[slot] = row;
    }
    return line.data();
}

// A source row through the palette, once a frame.
const std::uint32_t* scaler::coloured(const std::uint8_t* frame, const std::uint32_t* palette, int row)
{
    std::uint32_t* c = colours_.data() + row * machine::screenwidth;
    if (!coloured_[static_cast<std::size_t>(row)]) {
        const std::uint8_t* src = frame + row * machine::screenwidth;
        for (int i = 0; i < machine::screenwidth; ++i) {
            c[i] = palette[src[i]];
        }
        coloured_.set(static_cast<std::size_t>(row));
    }
    return c;
}

// Without column blends each source pixel's colour covers a run of
// columns, so a row is widened straight into the output, and two rows are
// mixed at the source's width before they are widened: the same colours as
// mixing the widened rows, for a third of the work at three times the width.
void scaler::draw_run_row(const std::uint8_t* frame, const std::uint32_t* palette, const tap& t,
                          std::uint32_t* dst)
{
    const std::uint32_t* a = coloured(frame, palette, t.s0);
    if (t.w == 0) {
        spread(
            runs_, runs_of_three_, [&](std::size_t i) { return a[i]; }, dst);
        return;
    }
    std::array<std::uint32_t, machine::screenwidth> mixed;
    blend(a, coloured(frame, palette, t.s1), t.w, mixed.data(), mixed.size());
    spread(
        runs_, runs_of_three_, [&](std::size_t i) { return mixed[i]; }, dst);
}

std::pair<int, int> scaler::draw(const std::uint8_t* frame, const std::uint32_t* palette,
                                 const row_set& dirty, std::uint32_t* out, int pitch)
{
    linerow_[0] = linerow_[1] = -1; // a new frame
    coloured_.reset();
    int first = -1, last = -1;
    const auto width = static_cast<std::size_t>(view_.w);
    for (int y = 0; y < view_.h; ++y) {
        const tap& t = rows_[static_cast<std::size_t>(y)];
        if (!dirty[static_cast<std::size_t>(t.s0)] && !dirty[static_cast<std::size_t>(t.s1)]) {
            continue;
        }
        std::uint32_t* dst = out + static_cast<std::ptrdiff_t>(view_.y + y) * pitch + view_.x;
        if (last == y && rows_[static_cast<std::size_t>(y - 1)] == t) {
            std::memcpy(dst, dst - pitch, width * sizeof *dst); // the row above says the same
        } else if (!runs_.empty()) {
            draw_run_row(frame, palette, t, dst);
        } else if (t.w == 0) {
            std::memcpy(dst, widened(frame, palette, t.s0, t.s0 & 1), width * sizeof *dst);
        } else {
            const std::uint32_t* a = widened(frame, palette, t.s0, t.s0 & 1);
            const std::uint32_t* b = widened(frame, palette, t.s1, t.s1 & 1);
            blend(a, b, t.w, dst, width);
        }
        if (first < 0) {
            first = y;
        }
        last = y + 1;
    }
    return first < 0 ? std::pair{0, 0} : std::pair{view_.y + first, view_.y + last};
}

} // namespace pixola::sdl
