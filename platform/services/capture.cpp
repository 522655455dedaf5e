// Screen rectangles captured into integer arrays and put back.
#include "platform/services/internal.h"
#include "platform/services/machine.h"
#include "platform/services/pngfile.h"
#include "platform/services/runtime.h"

#include <algorithm>
#include <utility>

namespace pixola {

namespace {

using machine::screenheight;
using machine::screenwidth;

// Writes the pixel bytes two to an element, first in the low byte, from
// element `at` on, stopping where the array ends.
class packer {
public:
    packer(std::span<std::int16_t> a, std::size_t at) : array_(a), at_(at) {}
    void put(std::uint8_t b)
    {
        const auto cell = at_ + n_ / 2;
        // n_ stays put once the array is full, so later bytes are dropped too.
        if (cell >= array_.size()) {
            return;
        }
        auto word = static_cast<std::uint16_t>(array_[cell]);
        // The other half of the element is kept: an odd number of pixels leaves the last high byte
        // as the caller had it.
        word = (n_ % 2) ? static_cast<std::uint16_t>((word & 0x00FF) | (b << 8))
                        : static_cast<std::uint16_t>((word & 0xFF00) | b);
        array_[cell] = static_cast<std::int16_t>(word);
        ++n_;
    }

private:
    std::span<std::int16_t> array_;
    std::size_t at_;
    std::size_t n_ = 0;
};

} // namespace

void grabimage(int x1, int y1, int x2, int y2, std::span<std::int16_t> array, std::size_t start)
{
    detail::poll();
    if (x1 > x2) {
        std::swap(x1, x2);
    }
    if (y1 > y2) {
        std::swap(y1, y2);
    }
    // Clamping leaves at least one pixel: x from 400 to 500 becomes column 319 alone, width 1.
    x1 = std::clamp(x1, 0, screenwidth - 1);
    x2 = std::clamp(x2, 0, screenwidth - 1);
    y1 = std::clamp(y1, 0, screenheight - 1);
    y2 = std::clamp(y2, 0, screenheight - 1);
    // Testing start first keeps the unsigned subtraction from wrapping; the two elements are the
    // header.
    if (start >= array.size() || array.size() - start < 2) {
        return;
    }
    // The width is stored in bits, 8 to a pixel, so a full row is 2560; pastimage divides by 8
    // again.
    array[start] = static_cast<std::int16_t>(8 * (x2 - x1 + 1));
    array[start + 1] = static_cast<std::int16_t>(y2 - y1 + 1);
    packer out(array, start + 2);
    const auto* fb = machine::framebuffer();
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            out.put(fb[y * screenwidth + x]);
        }
    }
}

void pastimage(int x, int y, std::span<const std::int16_t> array, std::size_t start)
{
    detail::poll();
    if (start >= array.size() || array.size() - start < 2) {
        return;
    }
    const int w = static_cast<std::uint16_t>(array[start]) / 8;
    const int h = static_cast<std::uint16_t>(array[start + 1]);
    // Pixel bytes the array can hold after the header; a header claiming more than that ends the
    // drawing early.
    const auto bytes = 2 * (array.size() - start - 2);
    auto* fb = machine::framebuffer();
    std::size_t n = 0;
    for (int row = 0; row < h; ++row) {
        // n also advances over clipped pixels, so the source stays in step. Rows are packed
        // without padding: at width 3, row 1 starts at n 3, the high byte of the second data
        // element.
        for (int col = 0; col < w; ++col, ++n) {
            if (n >= bytes) {
                return;
            }
            // Wide sums: a corner near the int range must not overflow.
            const long long px = static_cast<long long>(x) + col, py = static_cast<long long>(y) + row;
            if (px < 0 || px >= screenwidth || py < 0 || py >= screenheight) {
                continue;
            }
            const auto word = static_cast<std::uint16_t>(array[start + 2 + n / 2]);
            fb[py * screenwidth + px] = static_cast<std::uint8_t>((n % 2) ? word >> 8 : word & 0xFF);
        }
    }
}

int pointcolour(int x, int y)
{
    detail::poll(true);
    if (x < 0 || x >= screenwidth || y < 0 || y >= screenheight) {
        // Outside the screen the answer is -1, which no colour index from 0 to 255 can equal.
        return -1;
    }
    return machine::framebuffer()[y * screenwidth + x];
}

std::string screenpng()
{
    detail::poll();
    return png::encode(machine::framebuffer(), detail::dac_bytes(), true);
}

} // namespace pixola
