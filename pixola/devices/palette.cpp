/*
 * Moves colours between the caller's variables or strings and the display's registers, keeping no
 * copy of its own; only the whole-table write waits for the retrace.
 */
#include "pixola/devices/palette.h"

#include "platform/services/machine.h"

#include <cstdint>

namespace pixola {

void getrgb(const i16& index, i16& red, i16& green, i16& blue)
{
    u8 r = 0, g = 0, b = 0;
    machine::dacread(index & 255, r, g, b);
    red = r;
    green = g;
    blue = b;
}

void setrgb(const i16& index, const i16& red, const i16& green, const i16& blue)
{
    // Masking wraps rather than clamps: an intensity of 64 stores 0, and -1 stores 63.
    machine::dacwrite(index & 255, static_cast<u8>(red & 63), static_cast<u8>(green & 63),
                      static_cast<u8>(blue & 63));
}

void getpal(palstring& palette)
{
    // The call below is given no length, so this test alone keeps it within the string.
    if (palette.size() == palbytes) {
        machine::dacreadall(reinterpret_cast<std::uint8_t*>(palette.data()));
    }
}

void setpal(const palstring& palette)
{
    // The table changes between frames, never in the middle of one; the
    // length is looked at only after the wait.
    machine::waitretrace();
    if (palette.size() == palbytes) {
        machine::dacwriteall(reinterpret_cast<const std::uint8_t*>(palette.data()));
    }
}

void greypal()
{
    for (int i = 0; i < 256; ++i) {
        u8 r = 0, g = 0, b = 0;
        machine::dacread(i, r, g, b);
        // Adding 50 rounds to nearest: pure red 63 gives 1940 / 100 = 19. The weights total 100,
        // so white stays 63 and greys keep their value.
        const auto grey = static_cast<u8>((30 * r + 59 * g + 11 * b + 50) / 100);
        machine::dacwrite(i, grey, grey, grey);
    }
}

} // namespace pixola
