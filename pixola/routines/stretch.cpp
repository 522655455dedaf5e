// Nearest-pixel scaling with 16.16 steps: one division per axis per call,
// additions inside the loops, one putspan per distinct target row.
#include "pixola/routines/stretch.h"

#include "pixola/core/image.h"
#include "pixola/core/pixels.h"
#include "platform/machine.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace pixola {

namespace {

constexpr int screenright = machine::lastcolumn;
constexpr int screenbottom = machine::lastrow;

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
    std::array<i16, screenright + 1> columns{};
    std::int32_t fx = (left - x0) * sx;
    for (int k = 0; k < n; ++k) {
        columns[static_cast<std::size_t>(k)] = static_cast<i16>(fx >> 16);
        fx += sx;
    }

    // Target rows that sample the same image row get the same colours: the
    // row is built and put once, and a row that repeats the one above is a
    // copy of it (putspan ignores the write mode, and every image pixel is
    // a colour, so the copy stores the same bytes).
    std::array<i16, screenright + 2> row{};
    row[static_cast<std::size_t>(n)] = -1;
    u8* const fb = machine::framebuffer();
    std::int32_t fy = (top - y0) * sy;
    std::int32_t filled = -1;
    for (int y = top; y <= bottom; ++y) {
        const std::int32_t iy = fy >> 16;
        if (iy != filled) {
            // Columns come in order, and an enlarged image repeats each of
            // its pixels along the row: a pixel is read once per run.
            i16 column = -1, colour = 0;
            for (int k = 0; k < n; ++k) {
                const auto col = static_cast<std::size_t>(k);
                if (columns[col] != column) {
                    column = columns[col];
                    colour = getimgpixel(column, static_cast<i16>(iy), image);
                }
                row[col] = colour;
            }
            filled = iy;
            putspan(static_cast<i16>(left), static_cast<i16>(y), row);
        } else {
            u8* const at = fb + machine::screenwidth * y + left;
            std::memcpy(at, at - machine::screenwidth, static_cast<std::size_t>(n));
        }
        fy += sy;
    }
}

} // namespace pixola
