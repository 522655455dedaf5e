// Text cells in the built-in set or a loaded font. The unmagnified cell, by
// far the common one, has its own short loop.
#include "pixola/core/font.h"

#include "pixola/core/gfxstate.h"
#include "platform/charset.h"
#include "platform/machine.h"

#include <cstring>

namespace pixola {

namespace {

// One character's bitmap: row bytes top first, bit 7 leftmost.
struct glyph {
    const u8* rows = nullptr;
    int width = 0;
    int height = 0;
};

int le16(const u8* at) { return at[0] | (at[1] << 8); }

// The glyph of code in the current font; width 0 when the font cannot draw
// it (a slot never loaded, or one whose height or width is not 1..8).
glyph findglyph(i16 code)
{
    if (gfxstate.font == 0) {
        return {charset8x8[code & 255], 8, 8};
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
i16 fitcell(i16 v, i16 limit, int n)
{
    const int last = limit + 1 - n;
    return static_cast<u16>(v) > last ? static_cast<i16>(last) : v;
}

void paintplain(u8* at, const glyph& g, u8 ink, u8 paper)
{
    for (int r = 0; r < g.height; ++r, at += machine::screenwidth) {
        unsigned bits = g.rows[r];
        for (int i = 0; i < g.width; ++i, bits <<= 1) {
            at[i] = (bits & 0x80) ? ink : paper;
        }
    }
}

void paintmagnified(u8* at, const glyph& g, int xm, int ym, u8 ink, u8 paper)
{
    for (int r = 0; r < g.height; ++r) {
        for (int rep = 0; rep < ym; ++rep, at += machine::screenwidth) {
            unsigned bits = g.rows[r];
            u8* px = at;
            for (int i = 0; i < g.width; ++i, bits <<= 1, px += xm) {
                std::memset(px, (bits & 0x80) ? ink : paper, static_cast<std::size_t>(xm));
            }
        }
    }
}

} // namespace

void gchar(i16 x, i16 y, i16 code)
{
    const glyph g = findglyph(code);
    if (g.width == 0) {
        return;
    }
    const int xm = gfxstate.xmag;
    const int ym = gfxstate.ymag;
    x = fitcell(x, gfxstate.clipx1, xm * g.width);
    y = fitcell(y, gfxstate.clipy1, ym * g.height);
    clamppoint(x, y);
    u8* at = machine::framebuffer() + machine::screenwidth * y + x;
    if (xm == 1 && ym == 1) {
        paintplain(at, g, gfxstate.fgd, gfxstate.bkg);
    } else {
        paintmagnified(at, g, xm, ym, gfxstate.fgd, gfxstate.bkg);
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
