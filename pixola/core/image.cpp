// imageblocks onto the screen through the write mode's block routine; the
// keyed modes through byte-masked stores where the processor has them.
#include "pixola/core/image.h"

#include "pixola/core/gfxstate.h"
#include "platform/services/machine.h"

#include <algorithm>
#include <bit>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define PIXOLA_MASKEDSTORES 1
#endif

namespace pixola {
namespace {

static_assert(std::endian::native == std::endian::little,
              "pixel bytes are read straight from the 16-bit elements, low byte first");

constexpr std::size_t header = 2;

struct pixel_data {
    const u8* bytes = nullptr;
    long long count = 0;
    int width = 0; // W: pixels per row
};

// Everything after the two header fields, as bytes; a span too short to hold
// the header holds nothing.
pixel_data pixels_of(std::span<const i16> image)
{
    if (image.size() < header) {
        return {};
    }
    const auto data = image.subspan(header);
    // Reading an element's bytes through unsigned char is the one aliasing
    // the language allows.
    return {reinterpret_cast<const u8*>(data.data()), static_cast<long long>(data.size()) * 2,
            static_cast<u16>(image[0]) / 8};
}

#if defined(PIXOLA_MASKEDSTORES)
// With byte-masked stores a keyed image needs no read of the screen: the
// pixels that are not the key are stored, the others are never touched.
// The block goes in columns of 16 pixels, four rows a step; a column
// narrower than 16 reads and writes only its own bytes.
template <bool whole>
[[gnu::always_inline, gnu::target("avx512bw,avx512vl")]] inline void keyed_sixteen(u8* at, const u8* src,
                                                                                   __mmask16 in, __m128i key)
{
    if constexpr (whole) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        _mm_mask_storeu_epi8(at, _mm_cmpneq_epi8_mask(s, key), s);
    } else {
        const __m128i s = _mm_maskz_loadu_epi8(in, src);
        _mm_mask_storeu_epi8(at, _mm_mask_cmpneq_epi8_mask(in, s, key), s);
    }
}

template <bool whole>
[[gnu::always_inline, gnu::target("avx512bw,avx512vl")]] inline void
keyed_column(u8* at, const u8* src, int h, int stride, __mmask16 in, __m128i key)
{
    constexpr int rowbytes = machine::screenwidth;
    int r = 0;
    for (; r + 4 <= h; r += 4, at += 4 * rowbytes, src += 4 * stride) {
        keyed_sixteen<whole>(at, src, in, key);
        keyed_sixteen<whole>(at + rowbytes, src + stride, in, key);
        keyed_sixteen<whole>(at + 2 * rowbytes, src + 2 * stride, in, key);
        keyed_sixteen<whole>(at + 3 * rowbytes, src + 3 * stride, in, key);
    }
    for (; r < h; ++r, at += rowbytes, src += stride) {
        keyed_sixteen<whole>(at, src, in, key);
    }
}

[[gnu::target("avx512bw,avx512vl")]] void keyed_masked(u8* at, const u8* src, int w, int h, int stride,
                                                       u8 key)
{
    const __m128i kv = _mm_set1_epi8(static_cast<char>(key));
    int c = 0;
    for (; c + 16 <= w; c += 16) {
        keyed_column<true>(at + c, src + c, h, stride, 0xFFFF, kv);
    }
    if (c < w) {
        keyed_column<false>(at + c, src + c, h, stride, static_cast<__mmask16>((1u << (w - c)) - 1), kv);
    }
}

bool has_masked_stores()
{
    __builtin_cpu_init(); // called while statics are set up, maybe before the compiler's own look
    return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
}

const bool masked_stores = has_masked_stores();
#endif

// h rows of w pixels of src, stride bytes apart, through the write mode.
void draw_block(u8* at, int x, int y, const u8* src, int w, int h, int stride)
{
#if defined(PIXOLA_MASKEDSTORES)
    const u8 mode = gfxstate.wmode;
    if ((mode == 4 || mode == 5) && masked_stores) {
        keyed_masked(at, src, w, h, stride, mode == 4 ? 0 : gfxstate.bkg);
        return;
    }
#endif
    gfxstate.block(at, x, y, src, w, h, stride);
}

// An image whose storage ends before its last row: the rows wholly inside
// go in one call, the row the storage ends in as far as it goes. Kept out of
// putimage, whose usual case then needs few registers and ends in one call.
[[gnu::noinline]] void draw_held(u8* at, int x, int y, const pixel_data& px, int w, int h)
{
    const int whole = static_cast<int>(std::min<long long>(h, px.count / px.width));
    draw_block(at, x, y, px.bytes, w, whole, px.width);
    const long long from = static_cast<long long>(whole) * px.width;
    const int rest = static_cast<int>(std::min<long long>(w, px.count - from));
    if (whole < h && rest > 0) {
        draw_block(at + machine::screenwidth * whole, x, y + whole, px.bytes + from, rest, 1, rest);
    }
}

} // namespace

void putimage(i16 x, i16 y, i16 maxw, i16 maxh, std::span<const i16> image, i16 /*reserved*/)
{
    clamppoint(x, y);
    const pixel_data px = pixels_of(image);
    const u16 bigw = static_cast<u16>(px.width);
    const u16 bigh = image.size() < header ? 0 : static_cast<u16>(image[1]);
    if (bigw == 0 || bigh == 0) {
        return;
    }
    // The counts are unsigned, so a negative maxw or maxh means all of it,
    // and a height of 32768 rows or more is tall, not negative. The sums are
    // taken wide: wrapping them would skip the crop.
    int w = std::min(static_cast<u16>(maxw), bigw);
    int h = std::min(static_cast<u16>(maxh), bigh);
    if (x + w > gfxstate.clipx1 + 1) {
        w = gfxstate.clipx1 + 1 - x;
    }
    if (y + h > gfxstate.clipy1 + 1) {
        h = gfxstate.clipy1 + 1 - y;
    }
    if (w <= 0 || h <= 0) {
        return;
    }
    u8* at = machine::framebuffer() + machine::screenwidth * y + x;
    // The usual image holds all it promises: a product tells without the
    // division that counts the rows held.
    if (px.count >= static_cast<long long>(h) * px.width) {
        draw_block(at, x, y, px.bytes, w, h, px.width);
    } else {
        draw_held(at, x, y, px, w, h);
    }
}

i16 getimgpixel(i16 x, i16 y, std::span<const i16> image)
{
    const pixel_data px = pixels_of(image);
    const long long at = static_cast<long long>(y) * px.width + x;
    return at >= 0 && at < px.count ? px.bytes[at] : 0;
}

} // namespace pixola
