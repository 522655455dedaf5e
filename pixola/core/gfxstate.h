// The core's one state record and the write modes every pixel goes through.
#pragma once

#include "pixola/core/types.h"
#include "platform/services/machine.h"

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

// The state every drawing call reads: clip window, colours, write mode,
// patterns, font and seed, and the routines setwmode picked. There is one,
// gfxstate; programs change it through the set calls, not field by field.
struct gfxstate_t {
    // The clip window, inclusive; always the whole screen.
    i16 clipx0 = 0, clipx1 = machine::lastcolumn, clipy0 = 0, clipy1 = machine::lastrow;
    // Foreground: ink of text and set bits of monochrome patterns.
    u8 fgd = 15;
    // Background: paper of text, clear pattern bits, key colour of modes 5..7.
    u8 bkg = 0;
    // Write mode 0..31: bits 0..2 the operation, 3..4 the colour source.
    u8 wmode = 0;
    // The colour pattern that modes 16..23 take, 0..3.
    u8 curcpat = 0;
    // The monochrome pattern that modes 8..15 take, 0..31.
    u8 curmpat = 0;
    // Monochrome 8 x 8 patterns, a byte a row, bit 7 the leftmost pixel.
    u8 mpat[32][8];
    // Colour 8 x 8 patterns, a byte a pixel, row by row.
    u8 cpat[4][64];
    // The colour 16 x 16 tile of modes 24..31, a byte a pixel.
    u8 tile[256];
    // Text font 0..6 and its magnifications 1..8 across and down.
    u8 font = 0, xmag = 1, ymag = 1;
    // The images of fonts 1..6, as loadfont copied them.
    u8 fontslots[6][1024];
    // The state of rndint.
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

// The one state record, read by every drawing call.
extern gfxstate_t gfxstate;

// Puts every field back to its start-up value (for programs and tests that
// start over).
void resetgfxstate();

// The two colours (each AND 255) and the write mode (AND 31, picking its
// pixel routines once, here, not per pixel); nothing puts them back but the
// caller, or a gfxguard.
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

// The pattern store. loadmpat and loadcpat copy a pattern into slot AND 31
// (AND 3) and select it; selmpat and selcpat select one; loadtile copies the
// 16 x 16 tile; cpattompat makes monochrome slot mslot the shape of colour
// slot cslot (a set bit where its pixel is not 0). Copies, no references kept.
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
