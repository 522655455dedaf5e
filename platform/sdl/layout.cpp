/*
 * Maps between output pixels, window points, mouse-driver units and game-port counts. viewport
 * places the picture, and the pointer functions work relative to the rectangle it gives. The
 * arithmetic is done in integers with 64-bit products, except for the sticks and the D-pad. Only
 * pad_travel keeps state between calls.
 */
#include "platform/sdl/layout.h"

#include "platform/helpers/stick.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace pixola::sdl {

namespace {

using stick::full;

// Rounds towards minus infinity, so points left of or above the picture stay
// negative and clamp to 0 instead of rounding up to it.
std::int64_t floor_div(std::int64_t a, std::int64_t b)
{
    // Division cuts towards zero: -7 / 2 gives -3, and the correction makes it -4.
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int to_axis(int window, int origin, int length, int units)
{
    if (length <= 0) {
        return 0;
    }
    std::int64_t u = floor_div(static_cast<std::int64_t>(window - origin) * units, length);
    return static_cast<int>(std::clamp<std::int64_t>(u, 0, units - 1));
}

int from_axis(int unit, int origin, int length, int units)
{
    // Rounds up to the first pixel inside the unit. With 640 units on 960 pixels, unit 67 starts
    // at 100.5 and gives 101, which to_axis maps back to 67; pixel 100 would give 66.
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
    // Compares the shapes by cross-multiplying. 1000 x 600 at 4:3 is too wide (3000 against 2400),
    // so the height stays, the width becomes 800 and each side bar is 100.
    if (w * den >= h * num) {
        w = std::min<std::int64_t>(outw, (h * num + den / 2) / den);
    } else {
        h = std::min<std::int64_t>(outh, (w * den + num / 2) / num);
    }
    return {static_cast<int>((outw - w) / 2), static_cast<int>((outh - h) / 2), static_cast<int>(w),
            static_cast<int>(h)};
}

point sharp_factors(const rect& view, int maxfactor)
{
    return {std::clamp(view.w / 320, 1, std::max(1, maxfactor)),
            std::clamp(view.h / 200, 1, std::max(1, maxfactor))};
}

point to_pointer(const rect& view, int wx, int wy)
{
    return {to_axis(wx, view.x, view.w, 640), to_axis(wy, view.y, view.h, 200)};
}

point from_driver(const rect& view, int drvx, int drvy)
{
    return {from_axis(std::clamp(drvx, 0, 639), view.x, view.w, 640),
            from_axis(std::clamp(drvy, 0, 199), view.y, view.h, 200)};
}

point to_pixels(point window, point winsize, point outsize)
{
    if (winsize.x <= 0 || winsize.y <= 0) {
        return window;
    }
    return {static_cast<int>(floor_div(static_cast<std::int64_t>(window.x) * outsize.x, winsize.x)),
            static_cast<int>(floor_div(static_cast<std::int64_t>(window.y) * outsize.y, winsize.y))};
}

bool stick_moved(int raw) { return stick::moved(raw); }

point stick_counts(int raw_x, int rawy)
{
    const double u = std::clamp(raw_x / static_cast<double>(full), -1.0, 1.0);
    const double v = std::clamp(rawy / static_cast<double>(full), -1.0, 1.0);
    const double most = std::max(std::abs(u), std::abs(v));
    // Along each ray from the centre the stick's distance becomes the
    // square's: the gate's edge at 45 degrees reaches the port's corner.
    const double scale = most > 0 ? std::hypot(u, v) / most : 0.0;
    // A stick at 45 degrees on a round gate has u = v = 0.707, so scale is 1.414 and both axes
    // reach 1. Along one axis scale is 1 and nothing changes.
    const auto square = [scale](double a) {
        return static_cast<int>(std::lround(std::clamp(a * scale, -1.0, 1.0) * full));
    };
    return {stick_count(square(u), joy_max_x), stick_count(square(v), joy_max_y)};
}

int pad_travel::update(bool low, bool high, int stick, std::int64_t nowus)
{
    constexpr double crossus = 1.5e6;
    // The first call moves nothing. Later gaps count for 0.1 s at most, so after a stall a held
    // direction moves a 190-count axis by about 12.7, not across the port.
    const std::int64_t dt = last_ < 0 ? 0 : std::clamp<std::int64_t>(nowus - last_, 0, 100000);
    last_ = nowus;
    // The time since the last reading moves as the D-pad was held then.
    if (stick >= 0) {
        pos_ = stick;
    } else if (low_ != high_) {
        const double step = max_ * static_cast<double>(dt) / crossus;
        // Kept as a fraction, because a short step may be less than one count.
        pos_ = std::clamp(pos_ + (low_ ? -step : step), 0.0, static_cast<double>(max_));
    }
    low_ = low;
    high_ = high;
    return static_cast<int>(std::lround(pos_));
}

int stick_count(int raw, int maxcount) { return stick::count(raw, maxcount); }

} // namespace pixola::sdl
