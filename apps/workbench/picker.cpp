#include "apps/workbench/picker.h"

#include "apps/workbench/bar.h"
#include "apps/workbench/history.h"

#include "pixola/core/gfxstate.h"
#include "pixola/devices/mouse.h"
#include "pixola/routines/rectangle.h"
#include "platform/keycodes.h"
#include "platform/runtime.h"

#include <string>

namespace workbench {

namespace {

using namespace pixola;

constexpr int cellw = 20, cellh = 12; // 16 x 16 cells over rows 0..191

void grid()
{
    for (int c = 0; c < 256; ++c) {
        const int x = (c % 16) * cellw, y = (c / 16) * cellh;
        rectangle(x, y, x + cellw - 1, y + cellh - 1, c, c, stylefilled);
    }
}

std::string three(int n)
{
    const std::string t = std::to_string(n);
    return std::string(3 - t.size(), ' ') + t;
}

void status(const settings& s)
{
    const inks in = barinks();
    const std::string block(2, static_cast<char>(219));
    textpos(25, 1);
    textcolour(in.plain);
    printtext("Left fgd " + three(s.fgd) + "    Right bkg " + three(s.bkg) + "    ", false);
    textpos(25, 14);
    textcolour(s.fgd);
    printtext(block, false);
    textpos(25, 31);
    textcolour(s.bkg);
    printtext(block, false);
    textpos(25, 35);
    textcolour(in.lit);
    printtext("Esc", false);
}

} // namespace

void pickcolours(settings& s)
{
    const picture before = takepicture();
    const gfxguard keep;
    setwmode(0);
    grid();
    for (;;) {
        status(s);
        mouseshow();
        i16 b = 0, x = 0, y = 0;
        std::string k;
        while (b == 0 && k.empty()) {
            mousepos(b, x, y);
            k = readkey();
        }
        mousehide();
        mousewaitup();
        if (keys::is(k, keys::esc) || keys::is(k, keys::enter) || b == 3) {
            break;
        }
        if ((b == 1 || b == 2) && y < 16 * cellh) {
            (b == 1 ? s.fgd : s.bkg) = (y / cellh) * 16 + x / cellw;
        }
    }
    showpicture(before);
}

} // namespace workbench
