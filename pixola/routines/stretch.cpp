// Nearest-pixel scaling with 16.16 steps: one division per axis per call,
// additions inside the loops, each distinct target row built once.
#include "pixola/routines/stretch.h"

#include "platform/services/machine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pixola {

namespace {

constexpr int screenright = machine::lastcolumn;
constexpr int screenbottom = machine::lastrow;

static_assert(
    std::endian::native == std::endian::little,
    "an image's pixel bytes are its elements' bytes, low byte first, and eight are stored as one word");

// The pixel bytes of an image, as many as its span holds.
struct image_pixels {
    const u8* bytes;
    long long count;
};

image_pixels pixels_of(std::span<const i16> image)
{
    // Reading the elements' bytes through unsigned char is the aliasing the
    // language allows; the low byte of an element is its first pixel.
    return {reinterpret_cast<const u8*>(image.data() + 2), static_cast<long long>(image.size() - 2) * 2};
}

// One target row of n pixels from the image row that starts at byte from:
// pixel k is image column columns[k]. A row the storage holds whole is read
// directly: a copy when the columns step by 1, sixteen at a time when they
// step by 2 (a picture halved), else eight pixels to a store. A row the
// storage ends in reads 0 past its end, as getimgpixel does.
void sample_row(u8* at, const image_pixels& px, long long from, int iw, const std::uint16_t* columns, int n,
                int step)
{
    if (from + iw > px.count) {
        for (int k = 0; k < n; ++k) {
            const long long i = from + columns[k];
            at[k] = i < px.count ? px.bytes[i] : 0;
        }
        return;
    }
    const u8* const src = px.bytes + from;
    int k = 0;
    if (step == 1) {
        std::memcpy(at, src + columns[0], static_cast<std::size_t>(n));
        return;
    }
#if defined(__SSE2__)
    if (step == 2) {
        // Every other byte: the low bytes of 16-bit lanes, packed.
        const u8* const s = src + columns[0];
        const __m128i lows = _mm_set1_epi16(0x00FF);
        for (; k + 16 <= n; k += 16) {
            const __m128i a =
                _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 2 * k)), lows);
            const __m128i b =
                _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 2 * k + 16)), lows);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at + k), _mm_packus_epi16(a, b));
        }
    }
#endif
    for (; k + 8 <= n; k += 8) {
        std::uint64_t eight = 0;
        for (int j = 7; j >= 0; --j) {
            eight = eight << 8 | src[columns[k + j]];
        }
        std::memcpy(at + k, &eight, 8);
    }
    for (; k < n; ++k) {
        at[k] = src[columns[k]];
    }
}

} // namespace

void stretchimage(i16& x0, i16& y0, i16& x1, i16& y1, std::span<const i16> image)
{
    if (x0 > x1) {
        std::swap(x0, x1);
    }
    if (y0 > y1) {
        std::swap(y0, y1);
    }
    if (image.size() < 2) {
        return;
    }
    const std::int32_t iw = image[0] / 8;
    const std::int32_t ih = image[1];
    if (iw <= 0 || ih <= 0) {
        return;
    }
    const std::int32_t w = x1 - x0 + 1;
    const std::int32_t h = y1 - y0 + 1;
    const std::int32_t sx = iw * 65536 / w;
    const std::int32_t sy = ih * 65536 / h;

    // Only the part of the rectangle on the screen is sampled; the steps
    // stay those of the whole rectangle, so a cut picture is the same
    // picture, only cut.
    const int left = std::max<int>(x0, 0);
    const int right = std::min<int>(x1, screenright);
    const int top = std::max<int>(y0, 0);
    const int bottom = std::min<int>(y1, screenbottom);
    if (left > right || top > bottom) {
        return;
    }
    const int n = right - left + 1;

    // The image column of every visible target column is the same on every
    // row, so it is worked out once.
    std::array<std::uint16_t, screenright + 1> columns{};
    std::int32_t fx = (left - x0) * sx;
    for (int k = 0; k < n; ++k) {
        columns[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(fx >> 16);
        fx += sx;
    }

    // Target rows that sample the same image row get the same colours: the
    // row is built once, and a row that repeats the one above is a copy of
    // it. putspan would ignore the write mode and store every image pixel
    // (all are colours), so the row goes straight into the frame buffer.
    const image_pixels px = pixels_of(image);
    // A whole step moves the same number of columns at every pixel.
    const int step = sx % 65536 == 0 ? sx / 65536 : 0;
    u8* const fb = machine::framebuffer();
    std::int32_t fy = (top - y0) * sy;
    std::int32_t filled = -1;
    for (int y = top; y <= bottom; ++y) {
        u8* const at = fb + machine::screenwidth * y + left;
        const std::int32_t iy = fy >> 16;
        if (iy != filled) {
            sample_row(at, px, static_cast<long long>(iy) * iw, iw, columns.data(), n, step);
            filled = iy;
        } else {
            std::memcpy(at, at - machine::screenwidth, static_cast<std::size_t>(n));
        }
        fy += sy;
    }
}

} // namespace pixola
