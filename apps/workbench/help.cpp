#include "apps/workbench/help.h"

#include "apps/workbench/bar.h"
#include "apps/workbench/commands.h"
#include "apps/workbench/history.h"

#include "pixola/devices/mouse.h"
#include "platform/services/runtime.h"

#include <cstring>

namespace workbench {

namespace {

using namespace pixola;

constexpr const char* mouselines[] = {
    "The bar: click a letter or press it;",
    "point at a cell to see its name.",
    "A left click on the picture starts the",
    "tool; a line over the picture says what",
    "the buttons do. Esc ends any tool.",
    "Shapes: move to place, right drag sizes,",
    "left draws; both buttons end.",
    "Lines: left click to click, right ends.",
    "Sh+L, Sh+B: lines straight, boxes square.",
    "Pencil (.): hold left or right to draw.",
    "Fills: left fills, right ends.",
    "Eyedropper (,): left or right takes the",
    "colour under the pointer.",
    "Brush (/): right drag grabs, left stamps;",
    "X, Y flip it, T: colour 0 clear or not.",
    "Zoom (Z, + -, # grid): arrows or right",
    "click scroll; pencil, fills, eyedropper",
    "and brush work pixel by pixel in it.",
    "Colours (K): left/right click picks; r g",
    "b raise, R G B lower the left colour, S",
    "spreads a ramp to the right colour, C",
    "copies left onto right, ^Z undoes.",
    "Text: F1-F7 font, Shift/Ctrl+F1-F8 size",
};

std::string entry(const command& c)
{
    std::string e = std::string(c.keyname) + std::string(5 - std::strlen(c.keyname), ' ') + c.help;
    e.resize(19, ' ');
    return e;
}

void waitany()
{
    mousewaitup();
    for (;;) {
        i16 b = 0, x = 0, y = 0;
        mousepos(b, x, y);
        if (!readkey().empty() || b != 0) {
            break;
        }
    }
    mousewaitup();
}

void page(const helppage& p, int lit, int plain)
{
    clearscreen();
    textcolour(lit);
    textpos(1, 1);
    printtext(p.title, false);
    textcolour(plain);
    int row = 2;
    for (const std::string& line : p.lines) {
        textpos(row++, 1);
        printtext(line, false);
    }
    textcolour(lit);
    textpos(25, 1);
    printtext(p.footer, false);
}

} // namespace

std::vector<helppage> helppages()
{
    helppage keys{"PIXOLA Workbench: keys", {}, "Any key or click: the mouse"};
    const auto all = commands();
    const std::size_t half = (all.size() + 1) / 2;
    for (std::size_t i = 0; i < half; ++i) {
        keys.lines.push_back(entry(all[i]) + (i + half < all.size() ? " " + entry(all[i + half]) : ""));
    }
    helppage mouse{"PIXOLA Workbench: the mouse",
                   {std::begin(mouselines), std::end(mouselines)},
                   "Any key or click goes back"};
    return {keys, mouse};
}

void showhelp()
{
    const picture before = takepicture();
    const inks in = barinks();
    for (const helppage& p : helppages()) {
        page(p, in.lit, in.plain);
        waitany();
    }
    showpicture(before);
}

} // namespace workbench
