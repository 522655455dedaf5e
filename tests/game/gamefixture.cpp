/*
 * Puts the bot machine and the game's global state into a known condition before a test, then
 * builds smaller scenes on top. SetUp comes first, ready next, and only_targets after that, since
 * it needs the graphics and picture that ready brings in. The game structures are shared by all of
 * these steps, so a test that loops over cases calls SetUp again for each one.
 */
#include "tests/game/gamefixture.h"

#include "game/gfx.h"
#include "pixola/core/gfxstate.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"

#include <filesystem>

namespace skyplink::test {

void game_test::SetUp()
{
    // The picture is found in the current folder when not beside the program.
    std::filesystem::current_path(PIXOLA_SOURCE_DIR "/art");
    m = &install_bot();
    pixola::resetgfxstate();
    game = {};
    play = {};
    aim = {};
    shot = {};
}

void game_test::ready(i16 device, i16 level)
{
    ASSERT_TRUE(pixola::setgraphics());
    game.device = device;
    game.level = level;
    if (device == mouse) {
        ASSERT_TRUE(mouse_setup());
    }
    prepare();
}

void game_test::only_targets(std::initializer_list<std::pair<i16, i16>> places)
{
    for (target& t : play.targets) {
        t.alive = 0;
    }
    i16 i = 0;
    for (auto [left, top] : places) {
        target& t = play.targets[static_cast<std::size_t>(i)];
        t = {top, left, static_cast<i16>(left + 16), static_cast<i16>(top + 16), 16, 16, i, 0, -1};
        // Saves what is on the screen at the target's place under the same index as its slot, so
        // slot and background stay paired.
        capture(left, top, art.targetback[static_cast<std::size_t>(i)]);
        ++i;
    }
    // The counter runs one below the number alive: one target gives 0, none gives -1.
    play.targetsleft = static_cast<i16>(i - 1);
    play.nextmove = lasttarget;
}

void game_test::answer_prompt(unsigned answer)
{
    m->player = [answer](bot_machine& b, pixola::host::inputsink& sink) {
        bool prompt = false;
        for (const textline& t : b.texts) {
            // Searches all the texts rather than the last one, so the answer stays held when more
            // lines follow the prompt.
            prompt = prompt || t.text.rfind("Play again", 0) == 0;
        }
        const unsigned bits = prompt ? answer : ((b.nowus() / 40000) % 2 ? answer : 0u);
        if (game.device == mouse) {
            sink.mousebuttons(bits);
        } else {
            sink.joystick(0, 0, (bits & 1) != 0, (bits & 2) != 0);
        }
    };
}

std::vector<std::uint8_t> screen()
{
    const std::uint8_t* fb = pixola::machine::framebuffer();
    return {fb, fb + pixola::machine::framebytes};
}

} // namespace skyplink::test
