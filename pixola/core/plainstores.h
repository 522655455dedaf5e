// The plain stores: what a row, a column, a block of whole rows or a span
// list in order does on the frame buffer while the write mode is 0. Such a
// mode stores the colour's byte over every pixel, whatever was there, so the
// stores may go in any order and a pixel stored twice shows once; the callers
// below store straight and skip the write mode's kernel.
#pragma once

#include "pixola/core/gfxstate.h"
#include "pixola/core/types.h"
#include "platform/services/machine.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pixola {

// Stores n copies of value from at on through the C library's memset, out
// of line on purpose: where the compiler knows a row's bounds it expands a
// memset into a string store, whose start-up costs more than the stores of
// a whole row; the library's memset is fast at every length.
void filllong(u8* at, u8 value, std::size_t n);

// The longest run fillbytes stores in blocks of its own: past it, the C
// library's memset, whose wider stores win on long rows.
constexpr std::size_t longest_block_run = 192;

// Hides p from the optimiser, so that a loop of stores through it is not
// turned back into a memset call or a string store, which cost more to start
// than the whole loop on the rows it serves.
inline void keep_as_stores(u8*& p)
{
#if defined(__GNUC__)
    __asm__ volatile("" : "+r"(p));
#else
    (void)p;
#endif
}

// Stores runs of 65 to longest_block_run bytes in 16-byte blocks: one at each
// end, unaligned, and those between on 16-byte boundaries, two a step, so
// that no middle block crosses a cache line: in this header, as the call of
// memset costs more than the stores of a row this short. With rows 2 it
// stores the same run again gap bytes on, in the same pass: rows of the
// screen lie 320 bytes apart, on the same 16-byte boundaries, so the second
// row's blocks are aligned too.
template <int rows>
void fill_blocks(u8* at, std::ptrdiff_t gap, std::uint64_t word, std::size_t n)
{
    const std::uint64_t block[2] = {word, word};
    // One or two blocks from p on, in each row, a row at a time.
    const auto store = [&](u8* p, int blocks) {
        for (int k = 0; k < rows; ++k) {
            for (int b = 0; b < blocks; ++b) {
                std::memcpy(p + k * gap + 16 * b, block, 16);
            }
        }
    };
    store(at, 1);
    store(at + n - 16, 1);
    u8* p = at + 16 - (reinterpret_cast<std::uintptr_t>(at) & 15);
    u8* const end = at + n - 16;
    for (; p + 16 < end; p += 32) {
        store(p, 2);
        keep_as_stores(p);
    }
    if (p < end) {
        store(p, 1);
    }
}

// Stores n copies of value from at on: under 4 bytes as three single bytes
// (the middle one covers a third), past longest_block_run through memset,
// and the others in place, shortest first: up to 64 as stores of a
// power-of-two width from both ends, overlapping in the middle, then in
// 16-byte blocks, which all cost less than the call of memset. Rows, short
// strokes and span lists are mostly such runs. The write mode's kernel
// stores mode 0's spans with it too.
inline void fillbytes(u8* at, u8 value, std::size_t n)
{
    if (n < 4) {
        if (n > 0) {
            at[0] = value;
            at[n / 2] = value;
            at[n - 1] = value;
        }
        return;
    }
    if (n > longest_block_run) {
        filllong(at, value, n);
        return;
    }
    const std::uint64_t word = value * 0x0101010101010101ULL;
    if (n < 8) {
        const auto half = static_cast<std::uint32_t>(word);
        std::memcpy(at, &half, 4);
        std::memcpy(at + n - 4, &half, 4);
    } else if (n <= 16) {
        std::memcpy(at, &word, 8);
        std::memcpy(at + n - 8, &word, 8);
    } else if (n <= 64) {
        const std::uint64_t block[2] = {word, word};
        std::memcpy(at, block, 16);
        std::memcpy(at + n - 16, block, 16);
        if (n > 32) {
            std::memcpy(at + 16, block, 16);
            std::memcpy(at + n - 32, block, 16);
        }
    } else {
        fill_blocks<1>(at, 0, word, n);
    }
}

// The plain stores of the frame buffer fb, in write mode 0.
namespace plainstores {

// The row y from x0 to x1 (x0 <= x1), all of it on the screen. drawline's
// rows with both ends in the clip window, and the painter's spans on the
// screen, go here: their ends need no clamping.
inline void row(u8* fb, int y, int x0, int x1, u8 colour)
{
    fillbytes(fb + machine::screenwidth * y + x0, colour, static_cast<std::size_t>(x1 - x0 + 1));
}

// The rows y0 and y1 from x0 to x1 (x0 <= x1), all of it on the screen: the
// rows of a filled ellipse above and below its centre. Runs of blocks store
// both rows in one pass, which halves the loop's steps and tests.
inline void row_pair(u8* fb, int y0, int y1, int x0, int x1, u8 colour)
{
    const auto n = static_cast<std::size_t>(x1 - x0 + 1);
    u8* const top = fb + machine::screenwidth * y0 + x0;
    u8* const bottom = fb + machine::screenwidth * y1 + x0;
    if (n <= 64 || n > longest_block_run) {
        fillbytes(top, colour, n);
        fillbytes(bottom, colour, n);
        return;
    }
    fill_blocks<2>(top, bottom - top, colour * 0x0101010101010101ULL, n);
}

// The column x from y0 to y1 (y0 <= y1), all of it on the screen: drawline's
// columns with both ends in the clip window.
inline void column(u8* fb, int x, int y0, int y1, u8 colour)
{
    u8* at = fb + machine::screenwidth * y0 + x;
    for (int n = y1 - y0 + 1; n > 0; --n, at += machine::screenwidth) {
        *at = colour;
    }
}

// What drawline(x0, y, x1, y, colour) does in write mode 0 with a clip
// window as wide as the screen and on it: the ends clamped onto the screen's
// columns, the row onto the window's rows. For spans that may lie off the
// screen: the painter's flat fills and its repeated spans of far-off shapes.
inline void clamped_row(u8* fb, i16 x0, i16 y, i16 x1, i16 colour)
{
    const int left = std::clamp<int>(std::min(x0, x1), 0, machine::screenwidth - 1);
    const int right = std::clamp<int>(std::max(x0, x1), 0, machine::screenwidth - 1);
    row(fb, std::clamp(y, gfxstate.clipy0, gfxstate.clipy1), left, right, static_cast<u8>(colour));
}

// The whole rows top to bottom (top <= bottom, both on the screen), which lie
// back to back in the frame buffer: one block store. Full-screen rectangles
// and the painter's lists of whole rows down the screen go here.
inline void whole_rows(u8* fb, int top, int bottom, u8 colour)
{
    fillbytes(fb + machine::screenwidth * top, colour,
              static_cast<std::size_t>(machine::screenwidth * (bottom - top + 1)));
}

// clamped_row of every span of a list (records with y, x0 and x1), in its
// order: the painter's flat fill of a list it has put in order.
template <class spans>
void span_list(u8* fb, const spans& list, i16 colour)
{
    for (const auto& s : list) {
        clamped_row(fb, s.x0, s.y, s.x1, colour);
    }
}

} // namespace plainstores
} // namespace pixola
