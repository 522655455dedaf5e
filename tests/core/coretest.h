// Shared set-up of the core's tests: a cleared screen and the start-up state.
#pragma once

#include "pixola/core/gfxstate.h"
#include "platform/machine.h"

#include <gtest/gtest.h>

#include <cstring>

namespace pixola::testing {

inline u8* screen() { return machine::framebuffer(); }
inline u8& at(int x, int y) { return screen()[machine::screenwidth * y + x]; }

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetgfxstate();
        std::memset(screen(), 0, machine::framebytes);
    }
    void TearDown() override { resetgfxstate(); }
};

} // namespace pixola::testing
