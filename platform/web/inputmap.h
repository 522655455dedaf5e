// Page input to what the services take: a key of the page (its DOM key name
// and modifiers) to the PC keyboard buffer's code, and a gamepad stick to
// game-port counts. No browser calls, so the maps stay plain functions.
#pragma once

#include <string>
#include <string_view>

namespace pixola::web {

// The code of a key press: one byte for printable ASCII, Enter, Esc,
// Backspace, Tab and Ctrl+letter; 0 and the scan code for the arrows, the
// editing block and the function keys (with Shift, Ctrl or Alt as the PC
// keyboard gives them). "" for keys the buffer has no code for.
std::string keycode(std::string_view key, bool shift, bool ctrl, bool alt);

// A stick axis (-32767 left/top .. 32767 right/bottom) to a game-port count
// 0..maxcount, resting at maxcount / 2 inside a dead zone of a tenth of the
// travel; a held D-pad direction pins the axis at its end.
int pad_count(int raw, bool low, bool high, int maxcount);

// The game port's counts at full deflection: right and bottom.
constexpr int joy_max_x = 190;
constexpr int joy_max_y = 120;

} // namespace pixola::web
