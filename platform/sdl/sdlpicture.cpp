/*
 * Turns the frame buffer's colour indices into displayable pixels and adds the mouse cursor by its
 * two bit masks. Both overlays go through one clipped walk over the cursor's pixels, which hands
 * each resulting index to a callback: one caller looks it up in the colour table, the other stores
 * it back as an index. The covered rows can be asked for separately, clipped to the same screen
 * height.
 */
#include "platform/sdl/sdlpicture.h"

#include "platform/sdl/layout.h"
#include "platform/services/machine.h"

#include <algorithm>

namespace pixola::sdl {

namespace {

constexpr int cursor_size = 16;
// The cursor mask's bits flip the ink bits of the standard palette, so the
// usual shape (screen mask 0, cursor mask 1) shows in colour 15, white.
constexpr std::uint8_t cursor_ink = 0x0F;

// Calls put(x, y, index) for each on-screen pixel of a shown cursor, with
// the index the cursor gives it.
template <class Put>
void each_cursor_pixel(const std::uint8_t* pixels, const host::cursorview& c, Put put)
{
    // Either may be negative near the screen's edge, so the loops start at the first visible mask
    // row and column: x 3 with hotx 8 gives left -5, and col starts at 5, where x is 0.
    const int left = c.x - c.hotx, top = c.y - c.hoty;
    for (int r = std::max(0, -top); r < cursor_size; ++r) {
        const int y = top + r;
        if (y >= machine::screenheight) {
            break;
        }
        // The 16 screen-mask words come first, the 16 cursor-mask words after them.
        const unsigned screen = c.masks[r], ink = c.masks[cursor_size + r];
        for (int col = std::max(0, -left); col < cursor_size; ++col) {
            const int x = left + col;
            if (x >= machine::screenwidth) {
                break;
            }
            const unsigned bit = 0x8000u >> col;
            std::uint8_t v = pixels[y * machine::screenwidth + x];
            if ((screen & bit) == 0) {
                v = 0;
            }
            if ((ink & bit) != 0) {
                // Both bits set over index 0x21 give 0x2E: the high four bits survive.
                v ^= cursor_ink;
            }
            put(x, y, v);
        }
    }
}

} // namespace

void build_palette(const std::uint8_t* dac, std::uint32_t* argb)
{
    for (int i = 0; i < 256; ++i) {
        const std::uint32_t r = widen(dac[3 * i]), g = widen(dac[3 * i + 1]), b = widen(dac[3 * i + 2]);
        argb[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
}

void convert(const std::uint8_t* pixels, const std::uint32_t* argb, const host::cursorview& cursor,
             std::uint32_t* out, int pitch)
{
    for (int y = 0; y < machine::screenheight; ++y) {
        const std::uint8_t* src = pixels + y * machine::screenwidth;
        std::uint32_t* dst = out + y * pitch;
        for (int x = 0; x < machine::screenwidth; ++x) {
            dst[x] = argb[src[x]];
        }
    }
    if (cursor.shown && cursor.masks != nullptr) {
        each_cursor_pixel(pixels, cursor,
                          [&](int x, int y, std::uint8_t v) { out[y * pitch + x] = argb[v]; });
    }
}

void lay_cursor(std::uint8_t* pixels, const host::cursorview& cursor)
{
    if (cursor.shown && cursor.masks != nullptr) {
        // Writing in place works because each pixel is read just before its own write and visited
        // once.
        each_cursor_pixel(pixels, cursor,
                          [&](int x, int y, std::uint8_t v) { pixels[y * machine::screenwidth + x] = v; });
    }
}

std::pair<int, int> cursor_rows(const host::cursorview& cursor)
{
    if (!cursor.shown || cursor.masks == nullptr) {
        return {0, 0};
    }
    const int top = cursor.y - cursor.hoty;
    // Top 195 gives {195, 200}; a cursor wholly below the screen gives the empty {200, 200}.
    return {std::clamp(top, 0, machine::screenheight),
            std::clamp(top + cursor_size, 0, machine::screenheight)};
}

} // namespace pixola::sdl
