// Every write goes through one rule: D, the byte on the screen, is combined
// with the drawing colour s and the source colour P (s itself, or the pattern
// under the pixel), with bkg as the key and fgd as the foreground. The rule
// works on eight bytes at once so that spans and image rows run a word at a
// time; a single pixel is the same rule on one byte.
#include "pixola/core/writemodes.h"

#include "pixola/core/bytewords.h"
#include "pixola/core/linesteps.h"
#include "pixola/core/plainstores.h"
#include "platform/services/machine.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pixola {
namespace {

using namespace byte_words;

constexpr int rowbytes = machine::screenwidth;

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
u8 mpat_colour(int x, int y)
{
    const u8 rowbits = gfxstate.mpat[gfxstate.curmpat][y & 7];
    return (rowbits >> (7 - (x & 7))) & 1 ? gfxstate.fgd : gfxstate.bkg;
}

u8 cpat_colour(int x, int y) { return gfxstate.cpat[gfxstate.curcpat][8 * (y & 7) + (x & 7)]; }

u8 tile_colour(int x, int y) { return gfxstate.tile[16 * (y & 15) + (x & 15)]; }

template <int src>
u8 pattern_colour(int x, int y)
{
    if constexpr (src == 1) {
        return mpat_colour(x, y);
    } else if constexpr (src == 2) {
        return cpat_colour(x, y);
    } else {
        return tile_colour(x, y);
    }
}

// One pixel: the rule on a single byte.
template <int op>
inline void put_byte(u8* at, u8 s, u8 p, u8 k, u8 f)
{
    *at = static_cast<u8>(blend<op>(*at, s, p, k, f));
}

template <int op, int src>
inline void put(u8* at, int x, int y, u8 s, u8 k, u8 f)
{
    put_byte<op>(at, s, src == 0 ? s : pattern_colour<src>(x, y), k, f);
}

template <int op, bool patterned>
void pixel_routine(u8* fb, int addr, int x, int y, u8 s)
{
    const u8 p = patterned ? gfxstate.pattern(x, y) : s;
    fb[addr] = static_cast<u8>(blend<op>(fb[addr], s, p, gfxstate.bkg, gfxstate.fgd));
}

// Eight pixels from at; s and p hold their drawing and source colours.
template <int op>
inline void eight(u8* at, u64 s, u64 p, u64 k, u64 f)
{
    u64 d;
    std::memcpy(&d, at, 8);
    const u64 out = blend<op>(d, s, p, k, f);
    std::memcpy(at, &out, 8);
}

// The source colours of one row of a run from column x. Along a row every
// pattern repeats after 8 pixels (the tile after 16), so the first 16 are
// looked up once and serve the whole run. Only the first n are looked up:
// a short run costs no more than pixel by pixel. Source 0 has no pattern.
template <int src>
class pattern_row {
public:
    pattern_row(int x, int y, int n)
    {
        if constexpr (src != 0) {
            const int m = n < 16 ? n : 16;
            for (int i = 0; i < m; ++i) {
                bytes[i] = pattern_colour<src>(x + i, y);
            }
        }
    }
    // The sources of pixels x + i .. x + i + 7, for i a multiple of 8.
    u64 eight(int i) const
    {
        u64 p;
        std::memcpy(&p, bytes + (i & 8), 8);
        return p;
    }
    u8 one(int i) const { return bytes[i & 15]; }

private:
    u8 bytes[16] = {};
};

#if defined(__SSE2__)
template <int op>
inline void logic_sixteen(u8* at, __m128i sv)
{
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i out = op == 1 ? _mm_and_si128(d, sv) : op == 2 ? _mm_or_si128(d, sv) : _mm_xor_si128(d, sv);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), out);
}
#endif

// AND, OR and exclusive or of one colour over a run, where the processor has
// the wide registers: 64 pixels a step, then 16, as a row's loop costs more
// in its steps than in its memory traffic. Tells how many pixels it did, for
// the eight-byte rule to go on from there.
template <int op>
int logic_wide(u8* at, int n, u8 s)
{
    int i = 0;
#if defined(__SSE2__)
    if constexpr (op >= 1 && op <= 3) {
        const __m128i sv = _mm_set1_epi8(static_cast<char>(s));
        for (; i + 64 <= n; i += 64) {
            logic_sixteen<op>(at + i, sv);
            logic_sixteen<op>(at + i + 16, sv);
            logic_sixteen<op>(at + i + 32, sv);
            logic_sixteen<op>(at + i + 48, sv);
        }
        for (; i + 16 <= n; i += 16) {
            logic_sixteen<op>(at + i, sv);
        }
    }
#else
    (void)at;
    (void)n;
    (void)s;
#endif
    return i;
}

template <int op, int src>
void span_routine(u8* at, int x, int y, int n, u8 s)
{
    if constexpr (op == 0 && src == 0) {
        fillbytes(at, s, static_cast<std::size_t>(n));
    } else {
        const u8 k = gfxstate.bkg, f = gfxstate.fgd;
        const u64 kw = broadcast(k), fw = broadcast(f), sw = broadcast(s);
        const pattern_row<src> pat(x, y, n);
        int i = src == 0 ? logic_wide<op>(at, n, s) : 0;
        for (; i + 8 <= n; i += 8) {
            eight<op>(at + i, sw, src == 0 ? sw : pat.eight(i), kw, fw);
        }
        for (; i < n; ++i) {
            put_byte<op>(at + i, s, src == 0 ? s : pat.one(i), k, f);
        }
    }
}

// Operations 4 and 5 on an image: the pixels that are not the key (0, or
// bkg) are copied, the others leave the screen alone. Sixteen pixels a step
// where the processor has the byte compare and select; the eight-byte rule
// serves the rest of the row, and other processors.
int keyed_sixteens(u8* at, const u8* src, int w, u8 key)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i kv = _mm_set1_epi8(static_cast<char>(key));
    for (; i + 16 <= w; i += 16) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i));
        const __m128i keep = _mm_cmpeq_epi8(s, kv);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at + i),
                         _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, s)));
    }
#else
    (void)at, (void)src, (void)w, (void)key;
#endif
    return i;
}

template <int op, int source>
void block_routine(u8* at, int x, int y, const u8* src, int w, int h, int stride)
{
    const u8 k = gfxstate.bkg, f = gfxstate.fgd;
    const u64 kw = broadcast(k), fw = broadcast(f);
    for (int r = 0; r < h; ++r, at += rowbytes, src += stride) {
        if constexpr (op == 0 && source == 0) {
            std::memmove(at, src, static_cast<std::size_t>(w));
            continue;
        }
        int i = 0;
        if constexpr ((op == 4 || op == 5) && source == 0) {
            i = keyed_sixteens(at, src, w, op == 4 ? 0 : k);
        }
        const pattern_row<source> pat(x, y + r, w);
        for (; i + 8 <= w; i += 8) {
            u64 sw;
            std::memcpy(&sw, src + i, 8);
            eight<op>(at + i, sw, source == 0 ? sw : pat.eight(i), kw, fw);
        }
        for (; i < w; ++i) {
            put_byte<op>(at + i, src[i], source == 0 ? src[i] : pat.one(i), k, f);
        }
    }
}

template <int op, int src, bool xmajor>
void walk(u8* fb, int x, int y, int major, int minor, int sy, u8 s)
{
    const u8 k = gfxstate.bkg, f = gfxstate.fgd;
    u8* const start = fb + rowbytes * y + x;
    const int rowstep = rowbytes * sy;
    line_steps::walk_within_screen(major, minor, [&](int i, int j) {
        const int px = xmajor ? x + i : x + j;
        const int py = xmajor ? y + sy * j : y + sy * i;
        put<op, src>(start + (xmajor ? i + rowstep * j : j + rowstep * i), px, py, s, k, f);
    });
}

template <int op, int src>
void line_routine(u8* fb, int x, int y, int major, int minor, int sy, bool xmajor, u8 s)
{
    if (xmajor) {
        walk<op, src, true>(fb, x, y, major, minor, sy, s);
    } else {
        walk<op, src, false>(fb, x, y, major, minor, sy, s);
    }
}

struct routines {
    pixelfn pixel;
    patternfn pattern;
    spanfn span;
    blockfn block;
    linefn line;
};

template <int mode>
constexpr routines routines_of()
{
    constexpr int op = mode & 7, src = mode >> 3;
    constexpr patternfn patterns[4] = {nullptr, mpat_colour, cpat_colour, tile_colour};
    return {pixel_routine<op, (src != 0)>, patterns[src], span_routine<op, src>, block_routine<op, src>,
            line_routine<op, src>};
}

template <std::size_t... modes>
constexpr std::array<routines, 32> table_of(std::index_sequence<modes...>)
{
    return {routines_of<static_cast<int>(modes)>()...};
}

constexpr std::array<routines, 32> table = table_of(std::make_index_sequence<32>{});

} // namespace

void select_routines(gfxstate_t& st, int mode)
{
    const routines& r = table[static_cast<std::size_t>(mode & 31)];
    st.pixel = r.pixel;
    st.pattern = r.pattern;
    st.span = r.span;
    st.block = r.block;
    st.line = r.line;
}

} // namespace pixola
