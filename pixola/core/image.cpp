// imageblocks onto the screen through the write mode, one row routine call per
// image row.
#include "pixola/core/image.h"

#include "pixola/core/gfxstate.h"
#include "platform/machine.h"

#include <algorithm>
#include <bit>

namespace pixola {
namespace {

static_assert(std::endian::native == std::endian::little,
              "pixel bytes are read straight from the 16-bit elements, low byte first");

constexpr std::size_t header = 2;

struct pixeldata {
    const u8* bytes = nullptr;
    long long count = 0;
    int width = 0; // W: pixels per row
};

// Everything after the two header fields, as bytes; a span too short to hold
// the header holds nothing.
pixeldata pixelsof(std::span<const i16> image)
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

} // namespace

void putimage(i16 x, i16 y, i16 maxw, i16 maxh, std::span<const i16> image, i16 /*reserved*/)
{
    clamppoint(x, y);
    const pixeldata px = pixelsof(image);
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
    // Rows wholly inside the storage go in one call; a row the storage ends
    // in is drawn as far as it goes.
    // The usual image holds all it promises: a product tells without the
    // division that counts the rows held.
    const bool holdsall = px.count >= static_cast<long long>(h) * px.width;
    const int whole = holdsall ? h : static_cast<int>(std::min<long long>(h, px.count / px.width));
    u8* at = machine::framebuffer() + machine::screenwidth * y + x;
    gfxstate.block(at, x, y, px.bytes, w, whole, px.width);
    const long long from = static_cast<long long>(whole) * px.width;
    const int rest = static_cast<int>(std::min<long long>(w, px.count - from));
    if (whole < h && rest > 0) {
        gfxstate.block(at + machine::screenwidth * whole, x, y + whole, px.bytes + from, rest, 1, rest);
    }
}

i16 getimgpixel(i16 x, i16 y, std::span<const i16> image)
{
    const pixeldata px = pixelsof(image);
    const long long at = static_cast<long long>(y) * px.width + x;
    return at >= 0 && at < px.count ? px.bytes[at] : 0;
}

} // namespace pixola
