// Geometry and value maps of the windowed backend, kept free of SDL types so
// they can be checked without a window: where the picture sits in the window,
// how the window's pointer maps to mouse-driver units, how colour-table
// intensities widen to 8 bits and how a stick becomes game-port counts.
#pragma once

#include <cstdint>

namespace pixola::sdl {

struct rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const rect&) const = default;
};

struct point {
    int x = 0, y = 0;
    bool operator==(const point&) const = default;
};

// The largest picture of 4:3 (aspect) or 8:5 (square pixels) that fits an
// output of outw x outh pixels, centred; the rest is bars.
rect viewport(int outw, int outh, bool aspect);

// Whole multiples of 320 and 200 for the nearest-neighbour stage of sharp
// scaling: the largest that fit the viewport, at least 1, at most maxfactor.
point sharp_factors(const rect& view, int maxfactor);

// A window pixel to mouse-driver units (x 0..639, y 0..199), clamped at the
// bars and the window's edges.
point to_pointer(const rect& view, int wx, int wy);
// The first window pixel inside a driver position; to_pointer gives the
// position back wherever the viewport is at least 640 x 200 pixels.
point from_driver(const rect& view, int drvx, int drvy);

// A 6-bit colour-table intensity (higher bits ignored) to 8 bits: 0 -> 0,
// 63 -> 255, evenly spread.
constexpr std::uint8_t widen(std::uint8_t v)
{
    v &= 63;
    return static_cast<std::uint8_t>((v << 2) | (v >> 4));
}

// An output of outsize pixels for a window of winsize points (larger on a
// high-density display): the output pixel under a window point.
point to_pixels(point window, point winsize, point outsize);

// A stick axis (-32768 left/top .. 32767 right/bottom) to a game-port count
// 0..maxcount, resting at maxcount / 2 inside a small dead zone.
int stick_count(int raw, int maxcount);
// Whether an axis is out of that dead zone.
bool stick_moved(int raw);

// The game port's counts at full deflection: right and bottom.
constexpr int joy_max_x = 190;
constexpr int joy_max_y = 120;

// Both axes of a stick as game-port counts. A round stick's gate is mapped
// onto the square of the port, so every corner is reached too.
point stick_counts(int raw_x, int rawy);

// One axis of a D-pad. Held, it moves its count steadily across the port,
// crossing it in about a second and a half; let go, the count stays. A
// stick out of its dead zone decides the count, and the D-pad goes on
// from there.
class pad_travel {
public:
    explicit pad_travel(int maxcount) : max_(maxcount), pos_(maxcount / 2.0) {}
    // The count at host time nowus; stick is the stick's count when it is
    // out of its dead zone, else negative.
    int update(bool low, bool high, int stick, std::int64_t nowus);

private:
    int max_;
    double pos_;
    std::int64_t last_ = -1;
    bool low_ = false, high_ = false;
};

} // namespace pixola::sdl
