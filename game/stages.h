// The game's stages, in the order the program runs them. Each works on the
// shared state of skyplink.h.
#pragma once

#include "game/skyplink.h"

#include <string_view>

namespace skyplink {

// Title and options screen.
void gtext(i16& x, i16& y, std::string_view text);
void title_screen();
void options_screen(bool redraw);
void option_keys();
// False when the mouse cannot be used.
bool mouse_setup();

// Scene and sprites.
void prepare();
void statusline();

// Levels and targets.
void roundstart();
void place_target(i16 i);

// Aiming and input.
void readinput();
void clampaim();
void drawcrosshair();
void place_crosshair();

// Shots, falling targets, hits and score.
void round_loop();
void round_pass();
void advancetarget();
void picktarget();
void fireshot();
void explode();

// Round end, play again and end screen; true when another round follows.
bool roundend();
void endscreen();

} // namespace skyplink
