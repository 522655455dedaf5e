// The core's one state record and the write modes every pixel goes through.
#pragma once

#include "pixola/core/types.h"
#include "platform/machine.h"

#include <cstdint>

namespace pixola {

// A pixel routine: writes drawing colour s at frame-buffer offset addr
// (pixel x, y) through the selected operation and colour source.
using pixelfn = void (*)(u8* fb, int addr, int x, int y, u8 s);
// A pattern-colour routine: the source colour of screen pixel (x, y).
using patternfn = u8 (*)(int x, int y);
// A span routine: n pixels of one drawing colour s from at (pixel x, y)
// rightwards, all in one row.
using spanfn = void (*)(u8* at, int x, int y, int n, u8 s);
// A block routine: h rows of w pixels from at (pixel x, y) down, the
// drawing colours taken from src, whose rows lie stride bytes apart.
using blockfn = void (*)(u8* at, int x, int y, const u8* src, int w, int h, int stride);
// A line routine: major + 1 pixels from (x, y), Bresenham with error
// 2 * minor - major, the major axis x (rightwards) or y (by sy).
using linefn = void (*)(u8* fb, int x, int y, int major, int minor, int sy, bool xmajor, u8 s);

struct gfxstate_t {
    i16 clipx0 = 0, clipx1 = machine::lastcolumn, clipy0 = 0, clipy1 = machine::lastrow;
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
    // Chosen by setwmode, never per pixel. pattern is null for source 0.
    pixelfn pixel = nullptr;
    patternfn pattern = nullptr;
    spanfn span = nullptr;
    blockfn block = nullptr;
    linefn line = nullptr;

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

// Keeps the write mode, the two colours and the font selection, and puts
// them back when it goes out of scope, also when a quit unwinds through the
// routine that holds it: a routine that changes them for its own drawing
// leaves its caller's state as it found it.
class gfxguard {
public:
    gfxguard();
    ~gfxguard();
    gfxguard(const gfxguard&) = delete;
    gfxguard& operator=(const gfxguard&) = delete;

private:
    u8 wmode_, fgd_, bkg_, font_, xmag_, ymag_;
};

void loadmpat(i16 slot, const u8 rows[8]);
void selmpat(i16 slot);
void loadcpat(i16 slot, const u8 pixels[64]);
void selcpat(i16 slot);
void loadtile(const u8 pixels[256]);
void cpattompat(i16 cslot, i16 mslot);

// Moves (x, y) into the clip window; signed 16-bit comparisons. Inline: every
// plot and line end goes through it.
inline void clamppoint(i16& x, i16& y)
{
    x = x < gfxstate.clipx0 ? gfxstate.clipx0 : x > gfxstate.clipx1 ? gfxstate.clipx1 : x;
    y = y < gfxstate.clipy0 ? gfxstate.clipy0 : y > gfxstate.clipy1 ? gfxstate.clipy1 : y;
}
// Writes s at (x, y) through the write mode; (x, y) must be on the screen.
void writepixel(int x, int y, u8 s);

// Span-level entries for fills and row copies. Each pixel gets exactly what
// writepixel would give it, left to right, but the write mode is dispatched
// once per call. The run is cut to row y of the screen: pixels left of
// column 0 or right of column 319, and rows outside 0..199, are skipped.
// writespan draws n pixels of colour s from (x, y) rightwards.
void writespan(int x, int y, int n, u8 s);
// writerow draws src[0..n-1] at (x, y), (x + 1, y), ...
void writerow(int x, int y, const u8* src, int n);

} // namespace pixola
