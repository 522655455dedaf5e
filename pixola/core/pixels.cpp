// Points, lines and raw spans on the frame buffer, and the four row scans.
#include "pixola/core/pixels.h"

#include "pixola/core/bytewords.h"
#include "pixola/core/gfxstate.h"
#include "platform/services/machine.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace pixola {
namespace {

constexpr int rowbytes = machine::screenwidth;

bool in_rows(i16 y) { return y >= gfxstate.clipy0 && y <= gfxstate.clipy1; }

using namespace byte_words;

// Whether all eight pixels from p let a scan move on: with follow, each
// equals the colour in every byte of cw; without, none does. The zero-byte
// test is exact for the word as a whole, which is all that is asked here.
template <bool follow>
bool all_eight(const u8* p, u64 cw)
{
    const u64 w = load(p) ^ cw;
    return follow ? w == 0 : !any_zero(w);
}

// follow: whether the scan moves on over pixels equal to c (true) or over
// pixels that differ from c (false). Whole words are skipped first; the
// pixel the scan stops on is found one byte at a time.
template <bool follow>
void seek_left(i16& x, i16 y, u8 c)
{
    if (x <= gfxstate.clipx0 || x > gfxstate.clipx1 || !in_rows(y)) {
        return;
    }
    const u8* row = machine::framebuffer() + rowbytes * y;
    const u64 cw = broadcast(c);
    int i = x - 1;
    while (i - 7 >= gfxstate.clipx0 && all_eight<follow>(row + i - 7, cw)) {
        i -= 8;
    }
    while (i >= gfxstate.clipx0 && (row[i] == c) == follow) {
        --i;
    }
    x = static_cast<i16>(i + 1);
}

template <bool follow>
void seek_right(i16& x, i16 y, u8 c)
{
    if (x < gfxstate.clipx0 || x >= gfxstate.clipx1 || !in_rows(y)) {
        return;
    }
    const u8* row = machine::framebuffer() + rowbytes * y;
    x = static_cast<i16>(run_end(row, x + 1, gfxstate.clipx1, c, follow) - 1);
}

// Stores the leading colours (0..255) of values into out, up to the first
// value that is none. Whole blocks go first, each tested and narrowed with no early exit inside,
// so that both loops vectorise; the block a stop lies in goes value by value.
void put_colours(u8* out, std::span<const i16> values)
{
    constexpr std::size_t block = 32;
    std::size_t i = 0;
    for (; i + block <= values.size(); i += block) {
        const i16* v = values.data() + i;
        u16 bits = 0;
        for (std::size_t j = 0; j < block; ++j) {
            bits = static_cast<u16>(bits | static_cast<u16>(v[j]));
        }
        if (bits >> 8 != 0) {
            break;
        }
        u8 bytes[block];
        for (std::size_t j = 0; j < block; ++j) {
            bytes[j] = static_cast<u8>(v[j]);
        }
        std::memcpy(out + i, bytes, block);
    }
    for (; i < values.size() && static_cast<u16>(values[i]) >> 8 == 0; ++i) {
        out[i] = static_cast<u8>(values[i]);
    }
}

} // namespace

void plot(i16 x, i16 y, i16 colour)
{
    clamppoint(x, y);
    gfxstate.pixel(machine::framebuffer(), rowbytes * y + x, x, y, static_cast<u8>(colour & 255));
}

i16 getpixel(i16 x, i16 y)
{
    clamppoint(x, y);
    return machine::framebuffer()[rowbytes * y + x];
}

void lineparts::clamped(i16 x0, i16 y0, i16 x1, i16 y1, i16 colour)
{
    clamppoint(x0, y0);
    clamppoint(x1, y1);
    const u8 s = static_cast<u8>(colour & 255);
    u8* fb = machine::framebuffer();
    if (x0 == x1) {
        // Top to bottom: a y-major line that never steps sideways.
        gfxstate.line(fb, x0, std::min(y0, y1), std::abs(y1 - y0), 0, 1, false, s);
        return;
    }
    if (x1 < x0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    if (y0 == y1) {
        // In mode 0 the span routine is one block fill.
        gfxstate.span(fb + rowbytes * y0 + x0, x0, y0, x1 - x0 + 1, s);
        return;
    }
    const int dx = x1 - x0, dy = std::abs(y1 - y0), sy = y1 > y0 ? 1 : -1;
    if (dy <= dx) {
        gfxstate.line(fb, x0, y0, dx, dy, sy, true, s);
    } else {
        gfxstate.line(fb, x0, y0, dy, dx, sy, false, s);
    }
}

void putspan(i16 x, i16 y, std::span<const i16> list)
{
    const int at = rowbytes * y + x;
    if (at < 0 || at >= machine::framebytes) {
        return;
    }
    // The end of the frame buffer is known first, so that the stores
    // themselves test only the values.
    const auto room = std::min(list.size(), static_cast<std::size_t>(machine::framebytes - at));
    put_colours(machine::framebuffer() + at, list.first(room));
}

void seekleftbkg(i16& x, i16 y) { seek_left<false>(x, y, gfxstate.bkg); }
void seekrightbkg(i16& x, i16 y) { seek_right<false>(x, y, gfxstate.bkg); }
void seekleftfgd(i16& x, i16 y) { seek_left<true>(x, y, gfxstate.fgd); }
void seekrightfgd(i16& x, i16 y) { seek_right<true>(x, y, gfxstate.fgd); }

} // namespace pixola
