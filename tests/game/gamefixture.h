// A game on the bot machine, with its picture loaded and its state fresh,
// and helpers that set up targets and buttons for one stage at a time.
#pragma once

#include "game/skyplink.h"
#include "game/stages.h"
#include "tests/game/botmachine.h"

#include <gtest/gtest.h>

namespace skyplink::test {

class game_test : public ::testing::Test {
protected:
    void SetUp() override;
    // setgraphics, the chosen device (mouse set up) and level, then the
    // preparation of the scene.
    void ready(i16 device = mouse, i16 level = 5);
    // Leaves only the given targets alive: (left, top) each, kinds 0, 1, ...
    void only_targets(std::initializer_list<std::pair<i16, i16>> places);
    // Clicks the mouse button bits, or the joystick buttons (1 A, 2 B),
    // every 40 ms until the prompt shows, then holds answer.
    void answer_prompt(unsigned answer);

    bot_machine* m = nullptr;
};

// The frame buffer, to compare before and after.
std::vector<std::uint8_t> screen();

} // namespace skyplink::test
