/*
 * Describes skyplink to the launcher as constant data: the tables become sections, the sections
 * hang on program, and the launcher's help and manual page walk through them. Nothing is copied on
 * the way, since spans and views point at the arrays and literals, so these must live as long as
 * the program does.
 */
#include "apps/skyplink/cli.h"

#include "game/skyplink.h"

namespace skyplink::cli {

namespace {

using pixola::launch::entry;
using pixola::launch::section;

// The empty middle string means no value name, so the first text is printed alone.
constexpr entry controller[] = {
    {"Start", "", "on the options screen: choose the controller and start (J, then Space)"},
    {"Back", "", "Esc: ends a round"},
    {"Stick, D-pad", "", "move the crosshair; a held D-pad moves it steadily"},
    {"A", "", "fire; at \"Play again\", play again"},
    {"B", "", "at \"Play again\", end the game"},
    {"A, B, Start, Back", "", "end the end screen"},
};

// The keyboard feeds the game port while no controller is connected
// (--keyboard-joystick), so J works on any machine.
constexpr entry keyboard_pad[] = {
    {"Arrows", "", "move the crosshair steadily, as a held D-pad does"},
    {"Left Ctrl", "", "button A: fire; at \"Play again\", play again"},
    {"Space", "", "in a round, button A too"},
    {"Left Alt", "", "tapped alone, button B: at \"Play again\", end the game (Alt+Tab is not B)"},
};

constexpr entry host_keys[] = {
    {"F12", "", "save a screenshot (its path is printed)"},
    {"Alt+Enter", "", "toggle fullscreen"},
    {"Ctrl+F10", "", "let a grabbed mouse go (a click grabs it again)"},
};

// The first title heads the table in --help, the second in the manual page.
constexpr section sections[] = {
    {"Game controller", "GAME CONTROLLER", controller},
    {"The keyboard as the controller (while none is connected)", "KEYBOARD AS THE CONTROLLER", keyboard_pad},
    {"Keys in the window", "KEYS", host_keys},
};

} // namespace

// cli.h declares this extern; without that, a const object would be private to its source file. No
// .argument is set, so the launcher refuses bare words.
const pixola::launch::program program{
    .name = "skyplink",
    .version = version,
    .usage = "Usage: skyplink [OPTION]...\n"
             "A shooting-gallery game. With no options it opens a window.\n",
    .summary = "a shooting-gallery game",
    .description =
        "Targets drift down a gradient sky; move the crosshair along the ground with the mouse or a "
        "game controller and fire. With no options the game opens a window.",
    .man_section = "6",
    .man_book = "Games",
    .sections = sections,
};

} // namespace skyplink::cli
