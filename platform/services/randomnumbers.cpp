// The run time's random numbers: a 64-bit mixing generator, restarted from
// any seed, the same sequence for the same seed.
#include "platform/services/internal.h"
#include "platform/services/runtime.h"

#include <bit>

namespace pixola {

namespace {

constexpr std::uint64_t start_state = 0x5EED5EED5EED5EEDull;
std::uint64_t state = start_state;

std::uint64_t next()
{
    state += 0x9E3779B97F4A7C15ull;
    auto z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

namespace detail {

void random_reset() { state = start_state; }

} // namespace detail

void seedrandom(double seed)
{
    state = std::bit_cast<std::uint64_t>(seed + 0.0) ^ start_state; // +0.0 folds -0 into 0
}

float randomunit()
{
    // 24 bits fill a float's mantissa exactly, so the result stays below 1.
    return static_cast<float>(next() >> 40) * 0x1p-24f;
}

} // namespace pixola
