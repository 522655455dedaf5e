// The reciprocals that step a Bresenham line without a test a pixel.
#pragma once

#include "platform/services/machine.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace pixola::linesteps {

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

} // namespace pixola::linesteps
