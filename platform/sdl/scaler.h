// The picture scaled to the window in one pass of our own: colour indices
// through a 32-bit palette straight into the window's rows, at the size of
// the viewport, by nearest neighbour, by the sharp filter (whole multiples
// by nearest neighbour, then smoothed to the viewport) or smoothed. The
// weights of every output column and row are worked out once per size, so
// a frame costs a table lookup a pixel, and a blend only where two source
// pixels meet. Only the rows a changed source row reaches are drawn again.
// No SDL types, so it can be checked and timed without a window.
#pragma once

#include "platform/sdl/layout.h"
#include "platform/sdl/sdlbackend.h"

#include <bitset>
#include <cstdint>
#include <vector>

namespace pixola::sdl {

// One output pixel along an axis: the two source pixels it lies between
// and the second one's weight, 0..255 (0: s0 alone).
struct tap {
    int s0 = 0, s1 = 0;
    unsigned w = 0;
    bool operator==(const tap&) const = default;
};

// The taps of an axis of out pixels over src source pixels; factor is the
// whole multiple of the sharp filter's nearest-neighbour stage.
std::vector<tap> axis_taps(int out, int src, filter f, int factor);

// a and b mixed per byte, b weighing w / 256 (w 0..256): any 32-bit format
// of four 8-bit fields.
constexpr std::uint32_t mix(std::uint32_t a, std::uint32_t b, unsigned w)
{
    const std::uint32_t even = (((a & 0x00FF00FFu) * (256 - w) + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    const std::uint32_t odd =
        (((a >> 8) & 0x00FF00FFu) * (256 - w) + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
    return even | odd;
}

// Source rows to draw again: bit r for row r.
using row_set = std::bitset<200>;

class scaler {
public:
    // The picture into view (output pixels) with filter f; maxfactor bounds
    // the sharp filter's whole multiple.
    scaler(const rect& view, filter f, int maxfactor);

    const rect& view() const { return view_; }
    // Draws the output rows that the source rows in dirty reach into out
    // (row y of the output at out + y * pitch, pitch in pixels), from the
    // 320 x 200 colour indices through palette. Returns the output rows
    // drawn, first and one past the last (equal when none).
    std::pair<int, int> draw(const std::uint8_t* frame, const std::uint32_t* palette, const row_set& dirty,
                             std::uint32_t* out, int pitch);

private:
    // One source row at the output's width where columns blend, kept while
    // rows reuse it.
    const std::uint32_t* widened(const std::uint8_t* frame, const std::uint32_t* palette, int row, int slot);
    const std::uint32_t* coloured(const std::uint8_t* frame, const std::uint32_t* palette, int row);
    // An output row where columns do not blend (runs_).
    void draw_run_row(const std::uint8_t* frame, const std::uint32_t* palette, const tap& t,
                      std::uint32_t* dst);

    rect view_;
    std::vector<tap> cols_, rows_;
    // Without column blends: how many output columns each source column
    // covers (empty when columns blend).
    std::vector<std::uint16_t> runs_;
    // Whether every run is three columns wide (the common 3 x window), which
    // has a loop of its own.
    bool runs_of_three_ = false;
    // Without column blends: the source rows through the palette, those
    // this frame has made so far.
    std::vector<std::uint32_t> colours_;
    row_set coloured_;
    std::vector<std::uint32_t> lines_[2];
    int linerow_[2] = {-1, -1};
};

} // namespace pixola::sdl
