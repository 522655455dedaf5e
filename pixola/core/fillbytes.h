// Stores of one byte value over a stretch of the frame buffer.
#pragma once

#include "pixola/core/types.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pixola {

// Stores n copies of value from at on through the C library's memset, out
// of line on purpose: where the compiler knows a row's bounds it expands a
// memset into a string store, whose start-up costs more than the stores of
// a whole row; the library's memset is fast at every length.
void filllong(u8* at, u8 value, std::size_t n);

// Stores n copies of value from at on. Up to 64 bytes go in place, shortest
// first: under 4 as three single bytes (the middle one covers a third),
// then as stores of a power-of-two width from both ends, overlapping in the
// middle, which costs less than the call of memset; rows, short strokes and
// span lists are mostly such runs.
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
        filllong(at, value, n);
    }
}

} // namespace pixola
