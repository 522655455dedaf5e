// A controller's analogue stick as the game port sees it: the mapping every
// backend with a stick uses.
#pragma once

namespace pixola::stick {

constexpr int dead_zone = 3276; // a tenth of the travel
constexpr int full = 32767;

// A stick axis (-32768 left/top .. 32767 right/bottom) to a game-port count
// 0..maxcount, resting at maxcount / 2 inside the dead zone.
int count(int raw, int maxcount);
// Whether an axis is out of the dead zone.
bool moved(int raw);

} // namespace pixola::stick
