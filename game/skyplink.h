// The game's entry and the state every stage shares.
#pragma once

#include "pixola/core/types.h"

namespace skyplink {

using pixola::i16;

// Fixed layout of the playfield.
constexpr i16 screenright = 319;
constexpr i16 screenbottom = 199;
constexpr i16 groundy = 160;
constexpr i16 fieldtop = 8;
constexpr i16 lasttarget = 32;
constexpr i16 shotspertarget = 2;
constexpr i16 spritesize = 16;
constexpr i16 hotspot = 8;
constexpr i16 aimxmax = screenright - spritesize;
constexpr i16 aimymax = screenbottom - spritesize;

// Settings of the options screen, kept for the whole run.
struct settings {
    i16 device = -1; // -1 mouse, 0 joystick
    i16 level = 5;
};
extern settings game;

// Runs the game from start-up to the end screen; returns the exit status.
int gamemain();

} // namespace skyplink
