// The core's one state record and the write modes every pixel goes through.
#pragma once

#include "pixola/core/types.h"

#include <cstdint>

namespace pixola {

struct gfxstate_t;
// A pixel routine: writes drawing colour s at frame-buffer offset addr
// (pixel x, y) through the selected operation and colour source.
using pixelfn = void (*)(u8* fb, int addr, int x, int y, u8 s);

struct gfxstate_t {
    i16 clipx0 = 0, clipx1 = 319, clipy0 = 0, clipy1 = 199;
    u8 fgd = 15;
    u8 bkg = 0;
    u8 wmode = 0;
    u8 curcpat = 0;
    u8 curmpat = 0;
    u8 mpat[32][8];
    u8 cpat[4][64];
    u8 tile[256];
    u8 font = 0, xmag = 1, ymag = 1;
    u8 fontslots[6][1024];
    u16 seed = 0;
    // Trigonometry cache of mulsin / mulcos.
    bool trigcached = false;
    i16 trigangle = 0;
    u16 sinmag = 0, cosmag = 0;
    bool sinneg = false, cosneg = false;
    // Chosen by setwmode, never per pixel.
    pixelfn pixel = nullptr;

    gfxstate_t();
};

extern gfxstate_t gfxstate;

// Puts every field back to its start-up value (for programs and tests that
// start over).
void resetgfxstate();

void setfgd(i16 colour);
i16 getfgd();
void setbkg(i16 colour);
i16 getbkg();
void setwmode(i16 mode);
i16 getwmode();

void loadmpat(i16 slot, const u8 rows[8]);
void selmpat(i16 slot);
void loadcpat(i16 slot, const u8 pixels[64]);
void selcpat(i16 slot);
void loadtile(const u8 pixels[256]);
void cpattompat(i16 cslot, i16 mslot);

// Moves (x, y) into the clip window; signed 16-bit comparisons.
void clamppoint(i16& x, i16& y);
// Writes s at (x, y) through the write mode; (x, y) must be on the screen.
void writepixel(int x, int y, u8 s);

} // namespace pixola
