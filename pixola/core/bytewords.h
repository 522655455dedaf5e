// Eight pixels as one 64-bit word, for the loops that test or store a row
// eight pixels at a time.
#pragma once

#include "pixola/core/types.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pixola {

// A little-endian 16-bit word of a byte block, as files and fonts store them.
inline u16 le16(const u8* at) { return static_cast<u16>(at[0] | at[1] << 8); }

namespace byte_words {

using u64 = std::uint64_t;

constexpr u64 lows = 0x0101010101010101ULL;
constexpr u64 highs = 0x8080808080808080ULL;

// b in every byte.
constexpr u64 broadcast(u8 b) { return lows * b; }

inline u64 load(const u8* p)
{
    u64 w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

inline void store(u8* p, u64 w) { std::memcpy(p, &w, sizeof w); }

// The top bit of every byte of v that is not zero, and no other bit.
constexpr u64 nonzero_tops(u64 v)
{
    const u64 seven = ~highs;
    return (((v & seven) + seven) | v) & highs;
}

// 0xFF in each byte of v that is not zero, 0x00 in each zero byte.
constexpr u64 nonzero(u64 v) { return (nonzero_tops(v) >> 7) * 0xFF; }

// Whether some byte of w is zero. Exact for the word as a whole, though not
// for each byte, which is all the row scans ask.
constexpr bool any_zero(u64 w) { return ((w - lows) & ~w & highs) != 0; }

// The first column from i on, at most last + 1, that ends a run of pixels
// equal to c (equal) or of pixels other than c (!equal): sixteen pixels at a
// time where the processor compares bytes in blocks (the first stop in the
// block is the answer), eight at a time while whole words lie in the run,
// then one at a time.
inline int run_end(const u8* row, int i, int last, u8 c, bool equal)
{
#if defined(__SSE2__)
    const __m128i cv = _mm_set1_epi8(static_cast<char>(c));
    for (; i + 15 <= last; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const auto same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, cv)));
        const unsigned stops = equal ? ~same & 0xFFFFU : same;
        if (stops != 0) {
            return i + std::countr_zero(stops);
        }
    }
#endif
    const u64 cw = broadcast(c);
    for (; i + 7 <= last; i += 8) {
        const u64 w = load(row + i) ^ cw;
        if (equal ? w != 0 : any_zero(w)) {
            break;
        }
    }
    while (i <= last && (row[i] == c) == equal) {
        ++i;
    }
    return i;
}

} // namespace byte_words
} // namespace pixola
