// The library calls the stages make most, with the arguments the library
// takes by reference held in locals so that callers may pass plain values.
#pragma once

#include "game/skyplink.h"

namespace skyplink {

void box(i16 x0, i16 y0, i16 x1, i16 y1, i16 fc, i16 bc, i16 style);
// Draws a sprite store at (x, y), limited to 16 x 16, in the current mode.
void put_sprite(i16 x, i16 y, const pixola::intarray& image);
// Captures (x, y) to (x + 16, y + 16) into a sprite store.
void capture(i16 x, i16 y, pixola::intarray& image);

// Waits until no button of the chosen device is down.
void wait_buttons_up();
// Waits until a button of the chosen device is down; with the joystick
// button B is read first.
void wait_button_down();

} // namespace skyplink
