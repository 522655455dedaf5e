// gprt lays out cells for gchar; flushkeys drains readkey.
#include "pixola/routines/text.h"

#include "pixola/core/font.h"
#include "platform/services/runtime.h"

namespace pixola {

void gprt(i16 row, i16 col, std::string_view text)
{
    i16 font = 0, xm = 1, ym = 1;
    getfont(font, xm, ym);
    // The caller's font must be read before this call; the cells below step by 8 pixels.
    setfont(0, 1, 1);
    auto x = static_cast<i16>(col * 8 - 8);
    const auto y = static_cast<i16>(row * 8 - 8);
    for (const char c : text) {
        gchar(x, y, static_cast<unsigned char>(c));
        x = static_cast<i16>(x + 8);
        // From column 1, x = 304 gives 312 and the 39th cell is drawn; x = 312 gives 320 and
        // stops.
        if (x + 8 > 319) {
            break;
        }
    }
    setfont(font, xm, ym);
}

void flushkeys()
{
    while (!readkey().empty()) {
    }
}

} // namespace pixola
