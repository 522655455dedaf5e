// A headless machine with a black screen and the core's start-up state, for
// the routines' tests.
#pragma once

#include "pixola/core/gfxstate.h"
#include "platform/machine.h"
#include "tests/support/headless_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pixola::test {

class screentest : public ::testing::Test {
protected:
    screentest() { resetgfxstate(); clear(0); }

    static std::uint8_t* fb() { return machine::framebuffer(); }
    static int at(int x, int y) { return fb()[machine::screenwidth * y + x]; }
    static void clear(std::uint8_t c) { std::fill_n(fb(), machine::framebytes, c); }
    static std::vector<std::uint8_t> snapshot() { return {fb(), fb() + machine::framebytes}; }
    // How many pixels of the screen differ from colour c.
    static int countnot(std::uint8_t c)
    {
        return static_cast<int>(machine::framebytes - std::count(fb(), fb() + machine::framebytes, c));
    }

    headless machine;
};

} // namespace pixola::test
