/*
 * Covers the screen with the command table in two columns and a few lines on the mouse, waits for
 * a key or click, and puts the picture back from a copy taken at the start. The bar has to be
 * hidden before the call, or it would become part of that copy.
 */
#include "apps/workbench/help.h"

#include "apps/workbench/bar.h"
#include "apps/workbench/commands.h"
#include "apps/workbench/history.h"

#include "pixola/devices/mouse.h"
#include "platform/runtime.h"

#include <cstring>
#include <string>

namespace workbench {

namespace {

using namespace pixola;

constexpr const char* mouselines[] = {
    "Shapes: right drag sizes, left draws.",
    "Lines go click to click. Left and right",
    "together end a tool (fills: right).",
    "Text: F1-F7 font, Shift/Ctrl+F1-F8 size",
};

std::string entry(const command& c)
{
    // Key names may have at most 4 characters, or the unsigned subtraction wraps. Two entries of
    // 19 with a blank between make 39 columns.
    std::string e = std::string(c.keyname) + std::string(4 - std::strlen(c.keyname), ' ') + c.help;
    e.resize(19, ' ');
    return e;
}

} // namespace

void showhelp()
{
    const picture before = takepicture();
    const inks in = barinks();
    clearscreen();
    textcolour(in.lit);
    textpos(1, 1);
    printtext("PIXOLA Workbench: keys", false);
    const auto all = commands();
    const std::size_t half = (all.size() + 1) / 2;
    textcolour(in.plain);
    for (std::size_t i = 0; i < half; ++i) {
        textpos(static_cast<int>(i) + 2, 1);
        printtext(entry(all[i]) + (i + half < all.size() ? " " + entry(all[i + half]) : ""), false);
    }
    int row = static_cast<int>(half) + 3;
    for (const char* line : mouselines) {
        textpos(row++, 1);
        printtext(line, false);
    }
    textcolour(in.lit);
    textpos(25, 1);
    printtext("Any key or click goes back", false);
    mousewaitup();
    for (;;) {
        i16 b = 0, x = 0, y = 0;
        mousepos(b, x, y);
        if (!readkey().empty() || b != 0) {
            break;
        }
    }
    mousewaitup();
    showpicture(before);
}

} // namespace workbench
