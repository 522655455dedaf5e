// The game's entry and the state every stage shares.
#pragma once

#include "pixola/core/types.h"
#include "platform/helpers/intarray.h"

#include <array>
#include <cstdint>
#include <string>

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

constexpr i16 mouse = -1;
constexpr i16 joystick = 0;

// Settings of the options screen, kept for the whole run.
struct settings {
    i16 device = mouse;
    i16 level = 5;
};
extern settings game;

// One falling target; right and bottom keep their placement values.
struct target {
    i16 top = 0;
    i16 left = 0;
    i16 right = 0;
    i16 bottom = 0;
    i16 width = 0;
    i16 height = 0;
    i16 kind = 0;
    i16 frame = 0;
    i16 alive = 0; // -1 in play, 0 shot down
};

// The round's level parameters, counters and targets.
struct round_state {
    i16 blastframes = 0;
    i16 fallstep = 0;
    i16 deadslotstep = 0;
    i16 shotsleft = 0;
    i16 targetsleft = 0; // live targets minus one
    i16 score = 0;
    i16 kindcounter = 0;
    i16 nextmove = 0;
    i16 landed = 0;
    std::string last_key; // the key the last pass took
    std::array<target, lasttarget + 1> targets{};
};
extern round_state play;

// Where the crosshair is wanted and where it is drawn.
struct aim_state {
    i16 aimx = 0, aimy = 0;
    i16 oldaimx = 0, oldaimy = 0;
    i16 aimcentre = 0;
    i16 fire = 0;
};
extern aim_state aim;

// The shot being fired.
struct shot_state {
    i16 hitindex = -1;
    i16 hitflag = 0;
    i16 beamtop = 0;
};
extern shot_state shot;

// A 17 x 17 capture: 2 + (289 + 1) / 2 elements.
constexpr int sprite_words = 147;
// Rows 8 to 161 of the whole width.
constexpr int scene_words = 24643;

// Sprites cut from the picture, the backgrounds under them, the sky copy
// and the start-up palette; they live for the whole run.
struct art_state {
    pixola::intarray crosshairimage{sprite_words - 1};
    pixola::intarray crosshairback{sprite_words - 1};
    std::array<pixola::intarray, 9> explosion; // 0: the screen under it
    std::array<std::array<pixola::intarray, 4>, 16> targetframes;
    std::array<pixola::intarray, lasttarget + 1> targetback;
    pixola::intarray scene{scene_words - 1};
    std::string savedpal;
    std::array<std::array<i16, 2>, 16> kindcell{}; // column block, row
    std::string statusformat;

    art_state(); // sizes every store
};
extern art_state art;

// The version the title and end screens show.
extern const char* const version;

// Runs the game from start-up to the end screen; returns the exit status.
int game_main();

} // namespace skyplink
