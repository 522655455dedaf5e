// Every write goes through one rule: D, the byte on the screen, is combined
// with the drawing colour s and the source colour P (s itself, or the pattern
// under the pixel), with bkg as the key and fgd as the foreground. The rule
// works on eight bytes at once so that spans and image rows run a word at a
// time; a single pixel is the same rule on one byte.
#include "pixola/core/writemodes.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace pixola {
namespace {

using u64 = std::uint64_t;

constexpr u64 lows = 0x0101010101010101ULL;
constexpr u64 highs = 0x8080808080808080ULL;

constexpr u64 broadcast(u8 b) { return lows * b; }

// 0xFF in each byte of v that is not zero, 0x00 in each zero byte.
constexpr u64 nonzero(u64 v)
{
    const u64 seven = ~highs;
    const u64 top = (((v & seven) + seven) | v) & highs;
    return (top >> 7) * 0xFF;
}

constexpr u64 choose(u64 mask, u64 yes, u64 no) { return (yes & mask) | (no & ~mask); }

// The eight operations, bytewise on D, s, P, k and f.
template <int op>
constexpr u64 blend(u64 d, u64 s, u64 p, u64 k, u64 f)
{
    if constexpr (op == 0) {
        return p;
    } else if constexpr (op == 1) {
        return d & p;
    } else if constexpr (op == 2) {
        return d | p;
    } else if constexpr (op == 3) {
        return d ^ p;
    } else if constexpr (op == 4) {
        return choose(nonzero(s), p, d);
    } else if constexpr (op == 5) {
        return choose(nonzero(s ^ k), p, d);
    } else if constexpr (op == 6) {
        return choose(nonzero(s ^ k), f, d);
    } else {
        return choose(nonzero(s ^ k) & ~nonzero(d ^ f), p, d);
    }
}

// Patterns are anchored to the screen; x and y are never negative here.
u8 mpatcolour(int x, int y)
{
    const u8 rowbits = gfxstate.mpat[gfxstate.curmpat][y & 7];
    return (rowbits >> (7 - (x & 7))) & 1 ? gfxstate.fgd : gfxstate.bkg;
}

u8 cpatcolour(int x, int y) { return gfxstate.cpat[gfxstate.curcpat][8 * (y & 7) + (x & 7)]; }

u8 tilecolour(int x, int y) { return gfxstate.tile[16 * (y & 15) + (x & 15)]; }

template <int src>
u8 patterncolour(int x, int y)
{
    if constexpr (src == 1) {
        return mpatcolour(x, y);
    } else if constexpr (src == 2) {
        return cpatcolour(x, y);
    } else {
        return tilecolour(x, y);
    }
}

template <int op, bool patterned>
void pixelroutine(u8* fb, int addr, int x, int y, u8 s)
{
    const u8 p = patterned ? gfxstate.pattern(x, y) : s;
    fb[addr] = static_cast<u8>(blend<op>(fb[addr], s, p, gfxstate.bkg, gfxstate.fgd));
}

// Up to eight pixels from at; s holds their drawing colours.
template <int op, int src>
void chunk(u8* at, int x, int y, u64 s, int n, u64 k, u64 f)
{
    u64 d = 0;
    std::memcpy(&d, at, static_cast<std::size_t>(n));
    u64 p = s;
    if constexpr (src != 0) {
        p = 0;
        for (int i = 0; i < n; ++i) {
            p |= static_cast<u64>(patterncolour<src>(x + i, y)) << (8 * i);
        }
    }
    const u64 out = blend<op>(d, s, p, k, f);
    std::memcpy(at, &out, static_cast<std::size_t>(n));
}

template <int op, int src>
void spanroutine(u8* at, int x, int y, int n, u8 s)
{
    if constexpr (op == 0 && src == 0) {
        std::memset(at, s, static_cast<std::size_t>(n));
    } else {
        const u64 k = broadcast(gfxstate.bkg), f = broadcast(gfxstate.fgd), sw = broadcast(s);
        for (int i = 0; i < n; i += 8) {
            chunk<op, src>(at + i, x + i, y, sw, n - i < 8 ? n - i : 8, k, f);
        }
    }
}

template <int op, int source>
void rowroutine(u8* at, int x, int y, const u8* src, int n)
{
    if constexpr (op == 0 && source == 0) {
        std::memmove(at, src, static_cast<std::size_t>(n));
    } else {
        const u64 k = broadcast(gfxstate.bkg), f = broadcast(gfxstate.fgd);
        for (int i = 0; i < n; i += 8) {
            const int m = n - i < 8 ? n - i : 8;
            u64 sw = 0;
            std::memcpy(&sw, src + i, static_cast<std::size_t>(m));
            chunk<op, source>(at + i, x + i, y, sw, m, k, f);
        }
    }
}

struct routines {
    pixelfn pixel;
    patternfn pattern;
    spanfn span;
    rowfn row;
};

template <int mode>
constexpr routines routinesof()
{
    constexpr int op = mode & 7, src = mode >> 3;
    constexpr patternfn patterns[4] = {nullptr, mpatcolour, cpatcolour, tilecolour};
    return {pixelroutine<op, (src != 0)>, patterns[src], spanroutine<op, src>, rowroutine<op, src>};
}

template <std::size_t... modes>
constexpr std::array<routines, 32> tableof(std::index_sequence<modes...>)
{
    return {routinesof<static_cast<int>(modes)>()...};
}

constexpr std::array<routines, 32> table = tableof(std::make_index_sequence<32>{});

} // namespace

void selectroutines(gfxstate_t& st, int mode)
{
    const routines& r = table[static_cast<std::size_t>(mode & 31)];
    st.pixel = r.pixel;
    st.pattern = r.pattern;
    st.span = r.span;
    st.row = r.row;
}

} // namespace pixola
