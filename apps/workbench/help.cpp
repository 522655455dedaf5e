/*
 * Builds the help as two pages of text and shows them one after the other. The keys page is made
 * from the command table, the mouse page from fixed lines. The picture is captured before the
 * first page clears the screen and put back after the last one is dismissed.
 */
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

// These 23 lines fill rows 2 to 24; one more would land on row 25, where the footer is printed.
constexpr const char* mouse_lines[] = {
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
    // The name takes five columns and the help text follows: "Sh+L", a space and "straight line"
    // make 18, padded to 19. A name longer than five would wrap the unsigned subtraction.
    std::string e = std::string(c.keyname) + std::string(5 - std::strlen(c.keyname), ' ') + c.help;
    e.resize(19, ' ');
    return e;
}

void wait_any()
{
    // Without this wait, a button still held from the click before would dismiss the page at once.
    mousewaitup();
    for (;;) {
        i16 b = 0, x = 0, y = 0;
        mousepos(b, x, y);
        if (!readkey().empty() || b != 0) {
            break;
        }
    }
    // Keeps the dismissing click from also counting for whatever reads the mouse next.
    mousewaitup();
}

void page(const help_page& p, int lit, int plain)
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

std::vector<help_page> help_pages()
{
    help_page keys{"PIXOLA Workbench: keys", {}, "Any key or click: the mouse"};
    const auto all = commands();
    // Rounded up so that an odd last entry stands alone on the left: 45 commands give 23 rows, the
    // last without a partner. That fills rows 2 to 24, so 46 commands are the most that fit.
    const std::size_t half = (all.size() + 1) / 2;
    for (std::size_t i = 0; i < half; ++i) {
        keys.lines.push_back(entry(all[i]) + (i + half < all.size() ? " " + entry(all[i + half]) : ""));
    }
    help_page mouse{"PIXOLA Workbench: the mouse",
                    {std::begin(mouse_lines), std::end(mouse_lines)},
                    "Any key or click goes back"};
    return {keys, mouse};
}

void show_help()
{
    const picture before = take_picture();
    const inks in = bar_inks();
    for (const help_page& p : help_pages()) {
        page(p, in.lit, in.plain);
        wait_any();
    }
    show_picture(before);
}

} // namespace workbench
