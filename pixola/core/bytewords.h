// Eight pixels as one 64-bit word, for the loops that test or store a row
// eight pixels at a time.
#pragma once

#include "pixola/core/types.h"

#include <cstdint>
#include <cstring>

namespace pixola::bytewords {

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

// Whether some byte of w is zero. Exact for the word as a whole, though not
// for each byte, which is all the row scans ask.
constexpr bool anyzero(u64 w) { return ((w - lows) & ~w & highs) != 0; }

} // namespace pixola::bytewords
