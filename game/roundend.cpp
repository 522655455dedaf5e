// The end of a round: the outcome with its sounds and scoring, the level
// change, the button waits and the play-again prompt.
#include "game/gfx.h"
#include "game/stages.h"

#include "pixola/core/gfxstate.h"
#include "pixola/core/image.h"
#include "pixola/devices/mouse.h"
#include "platform/services/keycodes.h"
#include "platform/services/runtime.h"
#include "platform/services/sound.h"

namespace skyplink {

namespace {

constexpr std::int64_t bonus_step_us = 40000;
constexpr int bonus_tick_hz = 1800;
constexpr float bonus_tick_ticks = 0.1f; // about 5 ms

void clear_status()
{
    pixola::textpos(1, 1);
    box(0, 0, 319, 7, 0, 0, 2);
}

void erase_target(std::size_t i)
{
    const target& t = play.targets[i];
    pixola::setwmode(0);
    put_sprite(t.left, t.top, art.targetback[i]);
}

void aborted()
{
    clear_status();
    pixola::printtext("Esc hit.  Game aborted!");
    for (std::size_t i = 0; i <= lasttarget; ++i) {
        if (play.targets[i].alive != 0) {
            erase_target(i);
        }
    }
}

void landed_round()
{
    clear_status();
    pixola::printtext("Got Ya!");
    for (int hz = 200; hz >= 50; hz -= 15) {
        pixola::tone(hz, 1);
    }
    for (std::size_t i = 0; i <= lasttarget; ++i) {
        if (play.targets[i].alive == 0) {
            continue;
        }
        erase_target(i);
        pixola::playnotes("T255L64CG");
        play.score = static_cast<i16>(play.score - 20);
        if (play.score < 0) {
            play.score = 0;
        }
        statusline();
    }
    if (game.level == 0) {
        game.level = 9;
    } else if (--game.level == 0) {
        game.level = 1;
    }
}

void cleared_round()
{
    clear_status();
    pixola::beep();
    pixola::printtext("Bonus!!");
    pixola::beep();
    statusline();
    // A step of 20 with a short tick, then a pause, so the player sees and
    // hears the score rise; the first tick waits for the beep to end.
    for (i16 n = play.shotsleft; n >= 0; --n) {
        pixola::tone(bonus_tick_hz, bonus_tick_ticks);
        play.score = static_cast<i16>(play.score + 20);
        statusline();
        pixola::sleepuntil(pixola::timermicros() + bonus_step_us);
    }
    if (game.level >= 1 && game.level <= 9 && play.shotsleft >= lasttarget - 3) {
        if (++game.level == 10) {
            game.level = 0;
        }
    }
}

// The answer to the prompt: 1 in again to play on, 1 in quit to stop.
void ask_again(i16& again, i16& quit)
{
    again = 0;
    quit = 0;
    while (again == 0 && quit == 0) {
        if (game.device != 0) {
            i16 buttons = 0, x = 0, y = 0;
            pixola::mousepos(buttons, x, y);
            buttons &= 3;
            if (buttons == 1) {
                again = 1;
                quit = 0;
            } else if (buttons == 2) {
                again = 0;
                quit = 1;
            }
        } else {
            again = pixola::joybutton(1);
            quit = pixola::joybutton(5);
        }
    }
}

} // namespace

bool roundend()
{
    for (int n = 0; n < 5; ++n) {
        wait_buttons_up();
    }
    if (pixola::keys::is(play.last_key, pixola::keys::esc)) {
        aborted();
    } else if (play.landed != 0) {
        landed_round();
    } else {
        cleared_round();
    }
    for (int n = 0; n < 5; ++n) {
        wait_button_down();
    }
    for (int n = 0; n < 15; ++n) {
        wait_buttons_up();
    }
    box(0, 0, 319, 7, 0, 0, 2);
    pixola::textpos(1, 1);
    pixola::printtext(game.device != 0 ? "Play again (L=Y,R=N)" : "Play again (A=Y,B=N)", false);
    i16 again = 0, quit = 0;
    ask_again(again, quit);
    pixola::beep();
    pixola::clearscreen();
    if (again == 0) {
        return false;
    }
    pixola::setwmode(0);
    pixola::putimage(0, 8, static_cast<i16>(65535), static_cast<i16>(65535), art.scene.view(), 0);
    return true;
}

} // namespace skyplink
