// The game's stages, in the order the program runs them. Each works on the
// shared state of skyplink.h.
#pragma once

#include "game/skyplink.h"

#include <string_view>

namespace skyplink {

// Title and options screen.
void gtext(i16& x, i16& y, std::string_view text);
void titlescreen();
void optionsscreen(bool redraw);
void optionkeys();
// False when the mouse cannot be used.
bool mousesetup();

// Scene and sprites.
void prepare();
void statusline();

// Levels and targets.
void roundstart();
void placetarget(i16 i);

// Aiming and input.
void readinput();
void clampaim();
void drawcrosshair();
void placecrosshair();

// Shots, falling targets, hits and score.
void roundloop();
void roundpass();
void advancetarget();
void picktarget();
void fireshot();
void explode();

// Round end, play again and end screen; true when another round follows.
bool roundend();
void endscreen();

} // namespace skyplink
