// The core's state record, its colours and write mode, the pattern store and
// the two helpers every positioned entry point uses.
#include "pixola/core/gfxstate.h"

#include "pixola/core/writemodes.h"
#include "platform/services/machine.h"

#include <algorithm>
#include <cstring>

namespace pixola {

gfxstate_t gfxstate;

gfxstate_t::gfxstate_t()
{
    // Slot 0 is a checkerboard so that a pattern fill is visible before any
    // pattern is loaded; the other slots are solid.
    for (int i = 0; i < 8; ++i) {
        mpat[0][i] = (i & 1) ? 0x55 : 0xAA;
    }
    for (int slot = 1; slot < 32; ++slot) {
        std::memset(mpat[slot], 0xFF, sizeof mpat[slot]);
    }
    std::memset(cpat, 255, sizeof cpat);
    std::memset(tile, 1, sizeof tile);
    std::memset(fontslots, 0xA5, sizeof fontslots);
    select_routines(*this, wmode);
}

void resetgfxstate() { gfxstate = gfxstate_t{}; }

void setfgd(i16 colour) { gfxstate.fgd = static_cast<u8>(colour & 255); }
i16 getfgd() { return gfxstate.fgd; }
void setbkg(i16 colour) { gfxstate.bkg = static_cast<u8>(colour & 255); }
i16 getbkg() { return gfxstate.bkg; }

void setwmode(i16 mode)
{
    gfxstate.wmode = static_cast<u8>(mode & 31);
    select_routines(gfxstate, gfxstate.wmode);
}

i16 getwmode() { return gfxstate.wmode; }

gfxguard::gfxguard()
    : wmode_(gfxstate.wmode), fgd_(gfxstate.fgd), bkg_(gfxstate.bkg), font_(gfxstate.font),
      xmag_(gfxstate.xmag), ymag_(gfxstate.ymag)
{
}

gfxguard::~gfxguard()
{
    setwmode(wmode_);
    gfxstate.fgd = fgd_;
    gfxstate.bkg = bkg_;
    gfxstate.font = font_;
    gfxstate.xmag = xmag_;
    gfxstate.ymag = ymag_;
}

void loadmpat(i16 slot, const u8 rows[8])
{
    gfxstate.curmpat = static_cast<u8>(slot & 31);
    std::memcpy(gfxstate.mpat[gfxstate.curmpat], rows, 8);
}

void selmpat(i16 slot) { gfxstate.curmpat = static_cast<u8>(slot & 31); }

void loadcpat(i16 slot, const u8 pixels[64])
{
    gfxstate.curcpat = static_cast<u8>(slot & 3);
    std::memcpy(gfxstate.cpat[gfxstate.curcpat], pixels, 64);
}

void selcpat(i16 slot) { gfxstate.curcpat = static_cast<u8>(slot & 3); }

void loadtile(const u8 pixels[256]) { std::memcpy(gfxstate.tile, pixels, 256); }

void cpattompat(i16 cslot, i16 mslot)
{
    const u8* from = gfxstate.cpat[cslot & 3];
    u8* to = gfxstate.mpat[mslot & 31];
    for (int r = 0; r < 8; ++r) {
        u8 bits = 0;
        for (int i = 0; i < 8; ++i) {
            if (from[8 * r + i] != 0) {
                bits = static_cast<u8>(bits | (0x80 >> i));
            }
        }
        to[r] = bits;
    }
}

void writepixel(int x, int y, u8 s)
{
    gfxstate.pixel(machine::framebuffer(), machine::screenwidth * y + x, x, y, s);
}

// Cuts the run [x, x + n) to row y of the screen; false when nothing is left.
// Wide arithmetic, so that no caller's values can overflow here.
static bool cut_to_row(int& x, int y, int& n, int& skipped)
{
    const long long first = std::max(static_cast<long long>(x), 0LL);
    const long long end =
        std::min(static_cast<long long>(x) + std::max(n, 0), static_cast<long long>(machine::screenwidth));
    if (y < 0 || y >= machine::screenheight || end <= first) {
        return false;
    }
    skipped = static_cast<int>(first - x);
    x = static_cast<int>(first);
    n = static_cast<int>(end - first);
    return true;
}

void writespan(int x, int y, int n, u8 s)
{
    int skipped = 0;
    if (cut_to_row(x, y, n, skipped)) {
        gfxstate.span(machine::framebuffer() + machine::screenwidth * y + x, x, y, n, s);
    }
}

void writerow(int x, int y, const u8* src, int n)
{
    int skipped = 0;
    if (cut_to_row(x, y, n, skipped)) {
        gfxstate.block(machine::framebuffer() + machine::screenwidth * y + x, x, y, src + skipped, n, 1, n);
    }
}

} // namespace pixola
