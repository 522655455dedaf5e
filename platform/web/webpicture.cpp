#include "platform/web/webpicture.h"

#include "platform/services/machine.h"

#include <algorithm>
#include <array>

namespace pixola::web {

namespace {

constexpr int cursor_size = 16;
// The cursor mask's bits flip the ink bits of the standard palette, so the
// usual shape (screen mask 0, cursor mask 1) shows in colour 15, white.
constexpr std::uint8_t cursor_ink = 0x0F;

// A 6-bit intensity to 8 bits: 0 -> 0, 63 -> 255, evenly spread.
constexpr std::uint32_t widen(std::uint8_t v)
{
    v &= 63;
    return static_cast<std::uint32_t>((v << 2) | (v >> 4));
}

// The wasm memory is little-endian: red is the word's low byte.
std::array<std::uint32_t, 256> palette(const std::uint8_t* dac)
{
    std::array<std::uint32_t, 256> rgba{};
    for (int i = 0; i < 256; ++i) {
        rgba[static_cast<std::size_t>(i)] =
            0xFF000000u | widen(dac[3 * i + 2]) << 16 | widen(dac[3 * i + 1]) << 8 | widen(dac[3 * i]);
    }
    return rgba;
}

void overlay_cursor(const host::frameview& frame, const std::array<std::uint32_t, 256>& rgba,
                    std::uint32_t* out)
{
    const host::cursorview& c = frame.cursor;
    const int left = c.x - c.hotx, top = c.y - c.hoty;
    for (int r = std::max(0, -top); r < cursor_size && top + r < machine::screenheight; ++r) {
        const int y = top + r;
        const unsigned screen = c.masks[r], ink = c.masks[cursor_size + r];
        for (int col = std::max(0, -left); col < cursor_size && left + col < machine::screenwidth; ++col) {
            const int x = left + col;
            const unsigned bit = 0x8000u >> col;
            std::uint8_t v = frame.pixels[y * machine::screenwidth + x];
            if ((screen & bit) == 0) {
                v = 0;
            }
            if ((ink & bit) != 0) {
                v ^= cursor_ink;
            }
            out[y * machine::screenwidth + x] = rgba[v];
        }
    }
}

} // namespace

void to_rgba(const host::frameview& frame, std::uint32_t* out)
{
    const auto rgba = palette(frame.dac);
    for (int i = 0; i < machine::framebytes; ++i) {
        out[i] = rgba[frame.pixels[i]];
    }
    if (frame.cursor.shown && frame.cursor.masks != nullptr) {
        overlay_cursor(frame, rgba, out);
    }
}

} // namespace pixola::web
