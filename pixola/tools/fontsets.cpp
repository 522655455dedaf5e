#include "pixola/tools/fontsets.h"

#include "platform/helpers/charset.h"

#include <array>
#include <cstddef>

namespace pixola {
namespace {

using fontimage = std::array<u8, fontimagebytes>;

constexpr int firstcode = 32, lastcode = 127;
constexpr u8 glyphsize = 8;

// Stores v little-endian at offset at.
void put16(fontimage& f, std::size_t at, int v)
{
    f[at] = static_cast<u8>(v & 255);
    f[at + 1] = static_cast<u8>(v >> 8);
}

// The built-in glyphs of codes 32..127, each row byte passed through rule.
template <class Rule>
fontimage derive(Rule rule)
{
    fontimage f{};
    put16(f, fontheightat, glyphsize);
    for (int c = firstcode; c <= lastcode; ++c) {
        const auto i = static_cast<std::size_t>(c - firstcode);
        put16(f, fontwidthsat + 2 * i, glyphsize);
        for (std::size_t r = 0; r < glyphsize; ++r) {
            f[fontrowsat + 8 * i + r] = rule(charset8x8[c][r]);
        }
    }
    return f;
}

} // namespace

std::span<const u8, fontimagebytes> boldfont()
{
    static const fontimage f = derive([](u8 row) { return static_cast<u8>(row | row >> 1); });
    return f;
}

std::span<const u8, fontimagebytes> thinfont()
{
    // A pixel goes when its left neighbour is set and its right one is not.
    static const fontimage f = derive([](u8 row) {
        const unsigned left = row >> 1, right = (row << 1) & 0xFFu;
        return static_cast<u8>(row & ~(left & ~right));
    });
    return f;
}

} // namespace pixola
