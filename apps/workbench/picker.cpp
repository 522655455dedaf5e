#include "apps/workbench/picker.h"

#include "apps/workbench/bar.h"
#include "apps/workbench/history.h"

#include "pixola/core/gfxstate.h"
#include "pixola/devices/mouse.h"
#include "pixola/routines/rectangle.h"
#include "pixola/tools/mouseclick.h"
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
    const struct {
        int col;
        std::string text;
        int colour;
    } cells[] = {{1, "Left " + three(s.fgd) + " ", in.plain}, {10, block, s.fgd},
                 {12, "  Right " + three(s.bkg) + " ", in.plain}, {24, block, s.bkg},
                 {26, " Dbl/Esc: back", in.lit}};
    for (const auto& c : cells) {
        textpos(25, c.col);
        textcolour(c.colour);
        printtext(c.text, false);
    }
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
        i16 code = 0, x = 0, y = 0;
        mouseclick(code, x, y);
        mousewaitup();
        const int buttons = code & (clickleft | clickright);
        if (buttons == (clickleft | clickright)) {
            break;
        }
        if ((code & clickdouble) != 0) {
            break; // the colour its first click would take stays as it was
        }
        if (y < 16 * cellh) {
            (buttons == clickleft ? s.fgd : s.bkg) = (y / cellh) * 16 + x / cellw;
        }
    }
    showpicture(before);
}

} // namespace workbench
