#include "game/skyplink.h"

#include "platform/runtime.h"

namespace skyplink {

settings game;

int gamemain()
{
    if (!pixola::setgraphics()) {
        pixola::clearscreen();
        pixola::printtext(" SKYPLINK requires MCGA/VGA color graphics.");
        return 1;
    }
    pixola::seedrandom(pixola::clockseconds());
    game = settings{};
    return 0;
}

} // namespace skyplink
