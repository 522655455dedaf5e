#include "game/skyplink.h"
#include "game/stages.h"

#include "platform/runtime.h"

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
    if (game.device != 0 && !mousesetup())
        return 1;
    prepare();
    do {
        roundstart();
        placecrosshair();
        roundloop();
    } while (roundend());
    endscreen();
    return 0;
}

} // namespace skyplink
