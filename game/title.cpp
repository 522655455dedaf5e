// The title and options screen: the device and the starting level are
// chosen with single keys.
#include "game/gfx.h"
#include "game/stages.h"

#include "pixola/core/font.h"
#include "pixola/core/gfxstate.h"
#include "pixola/devices/mouse.h"
#include "platform/services/runtime.h"
#include "platform/services/sound.h"

#include <string>

namespace skyplink {

// Draws text in the current font size and moves y down one line, so calls in a row stack up. An x
// of 320, just past the last column, asks for centring and is replaced by the real start:
// "Skyplink" at magnification 3 is 8 x 24 = 192 wide and starts at 64.
void gtext(i16& x, i16& y, std::string_view text)
{
    i16 font = 0, xmag = 1, ymag = 1;
    pixola::getfont(font, xmag, ymag);
    const int cellw = 8 * xmag;
    const int cellh = 8 * ymag;
    if (x == 320) {
        x = static_cast<i16>((320 - static_cast<int>(text.size()) * cellw) / 2);
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Taken as unsigned so that codes above 127 do not turn negative.
        const auto code = static_cast<unsigned char>(text[i]);
        pixola::gchar(static_cast<i16>(x + static_cast<int>(i) * cellw), y, code);
    }
    y = static_cast<i16>(y + cellh);
}

// One line at magnification mag in colour ink; x 320 centres it.
static void line(i16 x, i16& y, i16 mag, i16 ink, std::string_view text)
{
    pixola::setfont(0, mag, mag);
    pixola::setfgd(ink);
    gtext(x, y, text);
}

void title_screen()
{
    box(0, 0, 319, 199, 1, 15, 3);
    pixola::setfgd(15);
    pixola::setbkg(1);
    pixola::setfont(0, 3, 3);
    // line moves y on by itself: the first three lines take it from 8 to 32, 40 and 48, and the 8
    // added below leaves a gap.
    i16 y = 8;
    line(320, y, 3, 13, "Skyplink");
    line(320, y, 1, 3, std::string("Version ") + version);
    line(320, y, 1, 3, "(c) The Skyplink project contributors");
    y = static_cast<i16>(y + 8);
    line(320, y, 2, 11, "By");
    line(320, y, 2, 11, "the Skyplink team");
    y = 160;
    line(54, y, 2, 15, "space Play");
}

void options_screen(bool redraw)
{
    // Repaints the strip holding both marker places, rows 98 to 117 and 118 to 137, so the earlier
    // choice loses its mark.
    box(84, 98, 101, 137, 1, 15, 2);
    i16 y = 100;
    line(54, y, 2, 15, redraw ? "  J   Joystick " : "  J   Joystick");
    y = 120;
    line(54, y, 2, 15, "  M   Mouse");
    const i16 row = game.device != 0 ? 118 : 98;
    // Mode 3 is exclusive-or, so the marker combines with the key letter under it instead of
    // covering it.
    pixola::setwmode(3);
    box(84, row, 101, static_cast<i16>(row + 19), 8, 1, 2);
    pixola::setwmode(0);
    y = 140;
    std::string level = " 1-0  Level = ";
    // Works for a single digit only; option_key keeps the level within 0 to 9.
    level += static_cast<char>('0' + game.level);
    line(54, y, 2, 15, level);
}

// Acts on one key; true for space, which starts the game.
static bool option_key(char c)
{
    if (c >= '0' && c <= '9') {
        game.level = static_cast<i16>(c - '0');
    } else if (c == 'J' || c == 'j') {
        game.device = joystick;
    } else if (c == 'M' || c == 'm') {
        game.device = mouse;
    } else if (c != ' ') {
        // A key with no meaning here gets a falling run of ten tones, 100 down to 46, and changes
        // nothing.
        for (int hz = 100; hz >= 45; hz -= 6) {
            pixola::tone(hz, 1);
        }
        return false;
    }
    pixola::tone(1200, 2);
    return c == ' ';
}

void option_keys()
{
    for (;;) {
        const std::string key = pixola::getkey();
        // An empty key becomes a zero character, which option_key rejects like an unknown key.
        const bool start = option_key(key.empty() ? '\0' : key[0]);
        options_screen(true);
        if (start) {
            return;
        }
    }
}

bool mouse_setup()
{
    i16 present = 0, buttons = 0;
    pixola::mouseinit(present, buttons);
    // Two buttons are required because the play-again prompt takes left for yes and right for no.
    if (present == 0 || buttons < 2) {
        pixola::printtext(" SKYPLINK cannot initialize mouse.");
        pixola::printtext(" Please install mouse driver and re-execute.");
        return false;
    }
    // Rows 161 to 199 keep the pointer below groundy.
    i16 x0 = 0, y0 = groundy + 1, x1 = 639, y1 = screenbottom;
    pixola::mouselimits(x0, y0, x1, y1);
    return true;
}

} // namespace skyplink
