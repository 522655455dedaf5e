#include "pixola/tools/fontsets.h"

#include "platform/helpers/charset.h"

#include <array>
#include <cstddef>

namespace pixola {
namespace {

using font_image = std::array<u8, fontimagebytes>;

constexpr int first_code = 32, last_code = 127;
constexpr u8 glyph_size = 8;

// Stores v little-endian at offset at.
void put16(font_image& f, std::size_t at, int v)
{
    f[at] = static_cast<u8>(v & 255);
    f[at + 1] = static_cast<u8>(v >> 8);
}

// The built-in glyphs of codes 32..127, each row byte passed through rule.
template <class Rule>
font_image derive(Rule rule)
{
    font_image f{};
    put16(f, fontheightat, glyph_size);
    for (int c = first_code; c <= last_code; ++c) {
        const auto i = static_cast<std::size_t>(c - first_code);
        put16(f, fontwidthsat + 2 * i, glyph_size);
        for (std::size_t r = 0; r < glyph_size; ++r) {
            f[fontrowsat + 8 * i + r] = rule(charset_8x8[c][r]);
        }
    }
    return f;
}

} // namespace

std::span<const u8, fontimagebytes> boldfont()
{
    static const font_image f = derive([](u8 row) { return static_cast<u8>(row | row >> 1); });
    return f;
}

std::span<const u8, fontimagebytes> thinfont()
{
    // A pixel goes when its left neighbour is set and its right one is not.
    static const font_image f = derive([](u8 row) {
        const unsigned left = row >> 1, right = (row << 1) & 0xFFu;
        return static_cast<u8>(row & ~(left & ~right));
    });
    return f;
}

} // namespace pixola
