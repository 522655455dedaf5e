/*
 * Turns a raw stick axis into a game-port count.
 */
#include "platform/helpers/stick.h"

#include <algorithm>
#include <cstdlib>

namespace pixola::stick {

int count(int raw, int maxcount)
{
    const int centre = maxcount / 2;
    const int mag = std::min(std::abs(raw), full);
    if (mag <= dead_zone) {
        return centre;
    }
    // An odd maxcount has unequal halves: 255 gives 127 left and 128 right, so both ends are
    // reached.
    const int reach = raw < 0 ? centre : maxcount - centre;
    const int step = ((mag - dead_zone) * reach + (full - dead_zone) / 2) / (full - dead_zone);
    return raw < 0 ? centre - step : centre + step;
}

bool moved(int raw) { return std::abs(raw) > dead_zone; }

} // namespace pixola::stick
