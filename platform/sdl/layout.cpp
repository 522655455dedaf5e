#include "platform/sdl/layout.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace pixola::sdl {

namespace {

// Rounds towards minus infinity, so points left of or above the picture stay
// negative and clamp to 0 instead of rounding up to it.
std::int64_t floordiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int toaxis(int window, int origin, int length, int units)
{
    if (length <= 0) {
        return 0;
    }
    std::int64_t u = floordiv(static_cast<std::int64_t>(window - origin) * units, length);
    return static_cast<int>(std::clamp<std::int64_t>(u, 0, units - 1));
}

int fromaxis(int unit, int origin, int length, int units)
{
    std::int64_t start = static_cast<std::int64_t>(unit) * length;
    return origin + static_cast<int>((start + units - 1) / units);
}

} // namespace

rect viewport(int outw, int outh, bool aspect)
{
    if (outw <= 0 || outh <= 0) {
        return {};
    }
    const std::int64_t num = aspect ? 4 : 8, den = aspect ? 3 : 5;
    std::int64_t w = outw, h = outh;
    if (w * den >= h * num) {
        w = std::min<std::int64_t>(outw, (h * num + den / 2) / den);
    } else {
        h = std::min<std::int64_t>(outh, (w * den + num / 2) / num);
    }
    return {static_cast<int>((outw - w) / 2), static_cast<int>((outh - h) / 2),
            static_cast<int>(w), static_cast<int>(h)};
}

point sharpfactors(const rect& view, int maxfactor)
{
    return {std::clamp(view.w / 320, 1, std::max(1, maxfactor)),
            std::clamp(view.h / 200, 1, std::max(1, maxfactor))};
}

point topointer(const rect& view, int wx, int wy)
{
    return {toaxis(wx, view.x, view.w, 640), toaxis(wy, view.y, view.h, 200)};
}

point fromdriver(const rect& view, int drvx, int drvy)
{
    return {fromaxis(std::clamp(drvx, 0, 639), view.x, view.w, 640),
            fromaxis(std::clamp(drvy, 0, 199), view.y, view.h, 200)};
}

int stickcount(int raw, int maxcount)
{
    constexpr int deadzone = 3276; // a tenth of the travel
    constexpr int full = 32767;
    const int centre = maxcount / 2;
    const int mag = std::min(std::abs(raw), full);
    if (mag <= deadzone) {
        return centre;
    }
    const int reach = raw < 0 ? centre : maxcount - centre;
    const int step = ((mag - deadzone) * reach + (full - deadzone) / 2) / (full - deadzone);
    return raw < 0 ? centre - step : centre + step;
}

} // namespace pixola::sdl
