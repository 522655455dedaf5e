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
roundstate play;
aimstate aim;
shotstate shot;
artstate art;

int gamemain()
{
    if (!pixola::setgraphics()) {
        pixola::clearscreen();
        pixola::printtext(" SKYPLINK requires MCGA/VGA color graphics.");
        return 1;
    }
    pixola::seedrandom(pixola::clockseconds());
    game = settings{};
    titlescreen();
    optionsscreen(false);
    optionkeys();
    if (game.device != 0 && !mousesetup()) {
        return 1;
    }
    prepare();
    do {
        roundstart();
        placecrosshair();
        roundloop();
    } while (roundend());
    endscreen();
    return 0;
}

int rungame()
{
    int status = 0;
    try {
        status = gamemain();
    } catch (const pixola::host::quit& q) {
        status = q.status;
    } catch (const std::exception& e) {
        // The run time's error report: the program stops here.
        std::cerr << "skyplink: " << e.what() << '\n';
        status = 1;
    }
    pixola::host::trace().onexit(status);
    return status;
}

} // namespace skyplink
