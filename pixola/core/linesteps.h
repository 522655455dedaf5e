// The one Bresenham walk of the library: the core's line kernels and the
// polygon's edges and brush lines all step through it, so that they set
// the same pixels for the same major and minor extents.
#pragma once

#include "platform/services/machine.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace pixola::line_steps {

// Bresenham's minor coordinate of pixel i (error 2 minor - major, a tie
// stepping the minor axis) is floor((2 minor i + major) / (2 major)). With
// r = ceil(2^32 / (2 major)) that floor is (2 minor i + major) r >> 32,
// exactly, because the numerator times 2 major stays below 2^32 on this
// screen (major <= 319). The product grows by a constant from pixel to
// pixel, so no step waits on the test of the one before it.
// ceil(2^32 / (2 major)) for every major a line on this screen can have.
inline constexpr std::array<std::uint64_t, machine::screenwidth> reciprocals = [] {
    std::array<std::uint64_t, machine::screenwidth> r{};
    for (std::size_t major = 1; major < r.size(); ++major) {
        r[major] = ((std::uint64_t{1} << 32) + 2 * major - 1) / (2 * major);
    }
    return r;
}();

// Calls visit(i, j) for every pixel i = 0 .. major of a line, in order, j
// being its offset along the minor axis (0 <= minor <= major < 320, a line
// this screen can hold): Bresenham's error 2 minor - major, a tie stepping
// the minor axis, each pixel an addition and a shift.
template <class Visit>
inline void walk_within_screen(int major, int minor, Visit visit)
{
    const std::uint64_t r = reciprocals[static_cast<std::size_t>(major)];
    const std::uint64_t step = 2 * static_cast<std::uint64_t>(minor) * r;
    std::uint64_t p = static_cast<std::uint64_t>(major) * r;
#pragma GCC unroll 4
    for (int i = 0, end = major + 1; i != end; ++i, p += step) {
        visit(i, static_cast<int>(p >> 32));
    }
}

// walk_within_screen for a line of any length (its ends far off the
// screen): a longer one steps by the error itself, as the reciprocals would
// no longer be exact.
template <class Visit>
inline void walk_any_length(int major, int minor, Visit visit)
{
    if (major < static_cast<int>(reciprocals.size())) {
        walk_within_screen(major, minor, visit);
        return;
    }
    for (int i = 0, j = 0, e = 2 * minor - major; i <= major; ++i) {
        visit(i, j);
        if (e >= 0) {
            e += 2 * minor - 2 * major;
            ++j;
        } else {
            e += 2 * minor;
        }
    }
}

} // namespace pixola::line_steps
