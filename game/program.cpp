/*
 * Runs the game from graphics start to end screen and owns the state objects the stages share. The
 * title, options and scene are prepared once, then rounds repeat for as long as roundend returns
 * true. run_game wraps all this and turns a quit or an error into an exit status.
 */
#include "game/program.h"

#include "game/skyplink.h"
#include "game/stages.h"

#include "platform/host.h"
#include "platform/services/runtime.h"

#include <exception>
#include <iostream>

namespace skyplink {

// From the project's version in CMakeLists.txt, the one place it is kept.
const char* const version = SKYPLINK_VERSION;

settings game;
round_state play;
aim_state aim;
shot_state shot;
art_state art;

int game_main()
{
    if (!pixola::setgraphics()) {
        pixola::clearscreen();
        pixola::printtext(" SKYPLINK requires MCGA/VGA color graphics.");
        return 1;
    }
    pixola::seedrandom(pixola::clockseconds());
    // Back to the mouse and level 5 before the options screen shows them.
    game = settings{};
    title_screen();
    options_screen(false);
    option_keys();
    if (game.device != 0 && !mouse_setup()) {
        return 1;
    }
    prepare();
    do {
        roundstart();
        place_crosshair();
        round_loop();
    } while (roundend());
    endscreen();
    return 0;
}

int run_game()
{
    int status = 0;
    try {
        status = game_main();
    } catch (const pixola::host::quit& q) {
        status = q.status;
    } catch (const std::exception& e) {
        // The run time's error report: the program stops here.
        std::cerr << "skyplink: " << e.what() << '\n';
        status = 1;
    }
    // Reached after a normal end, a quit or a caught error alike.
    pixola::host::trace().onexit(status);
    return status;
}

} // namespace skyplink
