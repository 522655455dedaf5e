// The screen as the tests see it: the core's start-up state on a black
// frame buffer, the pixels to read and write, and a picture check that
// leaves the expected and the actual frame as PNG files when they differ.
//
// screen_fixture is the screen alone (the core's tests, which need no run-time
// services); screen_test adds a headless machine (the routines' tests).
#pragma once

#include "pixola/core/gfxstate.h"
#include "platform/services/machine.h"
#include "tests/support/headless_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace pixola::test {

class screen_fixture : public ::testing::Test {
protected:
    screen_fixture()
    {
        resetgfxstate();
        clear(0);
    }
    ~screen_fixture() override { resetgfxstate(); }

    static std::uint8_t* fb() { return machine::framebuffer(); }
    static std::uint8_t& at(int x, int y) { return fb()[machine::screenwidth * y + x]; }
    static void clear(std::uint8_t c);
    static std::vector<std::uint8_t> snapshot() { return {fb(), fb() + machine::framebytes}; }
    // How many pixels of the screen differ from colour c.
    static int count_not(std::uint8_t c);
    // Whether the screen shows expected. When it does not, the two frames
    // are written through the current colour table as TEST-expected.png and
    // TEST-actual.png under the build folder's pictures/ (TEST the suite and
    // name of the running test), and the message names them and the first
    // pixel that differs.
    static ::testing::AssertionResult showing(const std::vector<std::uint8_t>& expected);
};

class screen_test : public screen_fixture {
protected:
    headless machine;
};

} // namespace pixola::test
