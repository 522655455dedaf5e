// The end screen: console text in the start-up palette, then one key or
// controller button.
#include "game/gfx.h"
#include "game/stages.h"

#include "pixola/devices/palette.h"
#include "pixola/routines/text.h"
#include "platform/services/runtime.h"

#include <string>

namespace skyplink {

namespace {

struct endline {
    int colour;
    const char* text;
};

constexpr endline end_lines[] = {
    {2, ""},
    {2, "             Skyplink "},
    {2, nullptr}, // the version line
    {2, "     by the Skyplink contributors"},
    {2, " (c) The Skyplink project contributors"},
    {2, " -------------------------------------"},
    {2, " Thank's for playing:    Skyplink!"},
    {2, " -------------------------------------"},
    {2, "  Built with C++20, CMake and SDL2"},
    {2, " /\\/\\/\\/\\/\\/\\/\\/\\/\\-/\\/\\/\\/\\/\\/\\/\\/\\/\\"},
    {10, " PIXOLA: A 256 COLOR GRAPHICS LIBRARY"},
    {10, "  from the Skyplink project"},
    {2, " \\/\\/\\/\\/\\/\\/\\/\\/\\/-\\/\\/\\/\\/\\/\\/\\/\\/\\/"},
    {2, "  Please direct comments, suggestions,"},
    {2, "   questions, or especially funds to:"},
    {6, "            --------------"},
    {6, "     the Skyplink project,"},
    {6, "     through the issue tracker of"},
    {6, "     its source repository"},
    {6, "         --------------------"},
    {6, "     No telephone: patches and bug"},
    {6, "     reports are welcome in the"},
    {6, "     project's repository"},
};

bool joybutton_down()
{
    const bool a = pixola::joybutton(1) == -1;
    const bool b = pixola::joybutton(5) == -1;
    return a || b;
}

} // namespace

void endscreen()
{
    pixola::clearscreen();
    pixola::setpal(art.savedpal);
    int colour = -1;
    for (const endline& line : end_lines) {
        if (line.colour != colour) {
            colour = line.colour;
            pixola::textcolour(colour);
        }
        pixola::printtext(line.text != nullptr ? std::string(line.text)
                                               : std::string("             Version ") + version + " ");
    }
    pixola::flushkeys();
    // A controller player has no keyboard: a button pressed once the screen
    // shows ends it too (one still held from the answer must be let go first).
    bool held = joybutton_down();
    for (;;) {
        if (!pixola::readkey().empty()) {
            return;
        }
        const bool down = joybutton_down();
        if (down && !held) {
            return;
        }
        held = down;
    }
}

} // namespace skyplink
