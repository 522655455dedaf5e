// Text cells in the built-in set or a loaded font. The unmagnified cell, by
// far the common one, has its own short loop.
#include "pixola/core/font.h"

#include "pixola/core/bytewords.h"
#include "pixola/core/gfxstate.h"
#include "platform/helpers/charset.h"
#include "platform/services/machine.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace pixola {

namespace {

// One character's bitmap: row bytes top first, bit 7 leftmost.
struct glyph {
    const u8* rows = nullptr;
    int width = 0;
    int height = 0;
};

// The glyph of code in the current font; width 0 when the font cannot draw
// it (a slot never loaded, or one whose height or width is not 1..8).
glyph find_glyph(i16 code)
{
    if (gfxstate.font == 0) {
        return {charset_8x8[code & 255], 8, 8};
    }
    const u8* slot = gfxstate.fontslots[gfxstate.font - 1];
    unsigned c = static_cast<u16>(code);
    if (c < 32 || c > 127) {
        c = 32;
    }
    const int width = le16(slot + fontwidthsat + 2 * (c - 32));
    const int height = le16(slot + fontheightat);
    if (width < 1 || width > 8 || height < 1 || height > 8) {
        return {};
    }
    return {slot + fontrowsat + 8 * (c - 32), width, height};
}

// Moves one coordinate of the cell so that a cell of size n fits before
// limit + 1; unsigned, so that a negative coordinate lands at the limit.
i16 fit_cell(i16 v, i16 limit, int n)
{
    const int last = limit + 1 - n;
    return static_cast<u16>(v) > last ? static_cast<i16>(last) : v;
}

// For each row byte, the word whose bytes are 0xFF where the row's pixels
// are set, the leftmost pixel in the byte stored first.
constexpr std::array<std::uint64_t, 256> pixel_masks = [] {
    std::array<std::uint64_t, 256> masks{};
    for (unsigned v = 0; v < 256; ++v) {
        for (int i = 0; i < 8; ++i) {
            const int byte = std::endian::native == std::endian::little ? i : 7 - i;
            masks[v] |= (v & (0x80U >> i)) ? std::uint64_t{0xFF} << (8 * byte) : 0;
        }
    }
    return masks;
}();

// A row of the cell is one word of ink and paper: stored whole in a cell 8
// wide, else byte by byte.
void paint_plain(u8* at, const glyph& g, u8 ink, u8 paper)
{
    const std::uint64_t inkword = byte_words::broadcast(ink), paperword = byte_words::broadcast(paper);
    for (int r = 0; r < g.height; ++r, at += machine::screenwidth) {
        const std::uint64_t mask = pixel_masks[g.rows[r]];
        const std::uint64_t word = (inkword & mask) | (paperword & ~mask);
        if (g.width == 8) {
            std::memcpy(at, &word, 8);
            continue;
        }
        u8 bytes[8];
        std::memcpy(bytes, &word, 8);
        for (int i = 0; i < g.width; ++i) {
            at[i] = bytes[i];
        }
    }
}

// Copies n <= 64 bytes in words, the last word overlapping the one before
// where n is not a multiple of 8: rows this short cost less so than through
// a string copy or a call.
void copy_short(u8* to, const u8* from, std::size_t n)
{
    if (n < 8) {
        for (std::size_t i = 0; i < n; ++i) {
            to[i] = from[i];
        }
        return;
    }
    for (std::size_t i = 0; i + 8 < n; i += 8) {
        std::memcpy(to + i, from + i, 8);
    }
    std::memcpy(to + n - 8, from + n - 8, 8);
}

// Each glyph row is widened once and then copied to its ym screen rows. A
// pixel is widened by storing a word of its colour, whose bytes past xm the
// next pixel overwrites; the line has room for the last word.
void paint_magnified(u8* at, const glyph& g, int xm, int ym, u8 ink, u8 paper)
{
    std::array<u8, 8 * 8 + 8> line;
    const auto n = static_cast<std::size_t>(g.width * xm);
    for (int r = 0; r < g.height; ++r) {
        unsigned bits = g.rows[r];
        for (int i = 0; i < g.width; ++i, bits <<= 1) {
            byte_words::store(line.data() + i * xm, byte_words::broadcast((bits & 0x80) ? ink : paper));
        }
        for (int rep = 0; rep < ym; ++rep, at += machine::screenwidth) {
            copy_short(at, line.data(), n);
        }
    }
}

} // namespace

void gchar(i16 x, i16 y, i16 code)
{
    const glyph g = find_glyph(code);
    if (g.width == 0) {
        return;
    }
    const int xm = gfxstate.xmag;
    const int ym = gfxstate.ymag;
    x = fit_cell(x, gfxstate.clipx1, xm * g.width);
    y = fit_cell(y, gfxstate.clipy1, ym * g.height);
    clamppoint(x, y);
    u8* at = machine::framebuffer() + machine::screenwidth * y + x;
    if (xm == 1 && ym == 1) {
        paint_plain(at, g, gfxstate.fgd, gfxstate.bkg);
    } else {
        paint_magnified(at, g, xm, ym, gfxstate.fgd, gfxstate.bkg);
    }
}

void setfont(i16 font, i16 xm, i16 ym)
{
    const auto within = [](i16 v, unsigned lo, unsigned hi) {
        return static_cast<u16>(v) >= lo && static_cast<u16>(v) <= hi;
    };
    gfxstate.font = within(font, 0, 6) ? static_cast<u8>(font) : 0;
    gfxstate.xmag = within(xm, 1, 8) ? static_cast<u8>(xm) : 1;
    gfxstate.ymag = within(ym, 1, 8) ? static_cast<u8>(ym) : 1;
}

void getfont(i16& font, i16& xm, i16& ym)
{
    font = gfxstate.font;
    xm = gfxstate.xmag;
    ym = gfxstate.ymag;
}

void loadfont(i16 font, std::span<const u8, fontimagebytes> image)
{
    if (font >= 1 && font <= 6) {
        std::memcpy(gfxstate.fontslots[font - 1], image.data(), fontimagebytes);
    }
}

} // namespace pixola
