// Shared set-up of the core's tests: a cleared screen and the start-up state.
#pragma once

#include "pixola/core/font.h"
#include "pixola/core/gfxstate.h"
#include "platform/services/machine.h"
#include "tests/support/screen_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

namespace pixola::testing {

inline u8* screen() { return machine::framebuffer(); }
inline u8& at(int x, int y) { return screen()[machine::screenwidth * y + x]; }

using CoreTest = test::screen_fixture;

// A 16-bit argument: half the draws between nearlo and nearhi, where the
// screen's edges are, half anywhere in the 16-bit range.
inline i16 any_i16(std::mt19937& rng, int nearlo, int nearhi)
{
    std::uniform_int_distribution<int> wide(std::numeric_limits<i16>::min(), std::numeric_limits<i16>::max());
    std::uniform_int_distribution<int> near(nearlo, nearhi);
    return static_cast<i16>(rng() & 1 ? wide(rng) : near(rng));
}

} // namespace pixola::testing
