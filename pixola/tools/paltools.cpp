#include "pixola/tools/paltools.h"

#include "pixola/core/gfxstate.h"
#include "pixola/devices/mouse.h"
#include "platform/services/runtime.h"

#include <algorithm>
#include <utility>

namespace pixola {
namespace {

// Turns registers lo..hi (lo < hi) one place up: lo receives the colour of
// hi, and every other register that of the one below it.
void rotate_range(palstring& palette, int lo, int hi)
{
    if (lo >= hi) {
        return;
    }
    const auto first = palette.begin() + 3 * lo;
    const auto last = palette.begin() + 3 * (hi + 1);
    std::rotate(first, last - 3, last);
}

} // namespace

void rotatepal()
{
    int lo = getfgd(), hi = getbkg();
    if (hi == lo) {
        hi = lo + 1 > 255 ? 0 : lo + 1;
    }
    if (hi < lo) {
        std::swap(lo, hi);
    }
    palstring palette(palbytes, '\0');
    getpal(palette);
    rotate_range(palette, lo, hi);
    setpal(palette);
}

void cyclepal()
{
    mousewaitup();
    int lo = getfgd(), hi = getbkg();
    if (hi < lo) {
        std::swap(lo, hi);
    }
    palstring saved(palbytes, '\0');
    getpal(saved);
    palstring working = saved;
    i16 buttons = 0, x = 0, y = 0;
    std::string key;
    do {
        rotate_range(working, lo, hi);
        setpal(working); // waits for the retrace: one turn a frame
        mousepos(buttons, x, y);
        key = readkey();
    } while (key.empty() && buttons == 0);
    setpal(saved);
}

} // namespace pixola
