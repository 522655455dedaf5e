/*
 * Gives the stages boxes, sprites and button waits. A background saved with capture goes back on
 * screen through put_sprite, so the two work as a pair on the same stores. Both waits choose mouse
 * or joystick by game.device and poll without a time limit.
 */
#include "game/gfx.h"

#include "pixola/core/image.h"
#include "pixola/devices/mouse.h"
#include "pixola/routines/rectangle.h"
#include "platform/services/runtime.h"

namespace skyplink {

void box(i16 x0, i16 y0, i16 x1, i16 y1, i16 fc, i16 bc, i16 style)
{
    pixola::rectangle(x0, y0, x1, y1, fc, bc, style);
}

void put_sprite(i16 x, i16 y, const pixola::intarray& image)
{
    pixola::putimage(x, y, spritesize, spritesize, image.view(), 0);
}

// Both corners are included, so the store must already hold 17 x 17 pixels, which is what
// sprite_words allows for.
void capture(i16 x, i16 y, pixola::intarray& image)
{
    pixola::grabimage(x, y, x + spritesize, y + spritesize, image.view(), 0);
}

static bool mouse_button_down()
{
    i16 buttons = 0, x = 0, y = 0;
    pixola::mousepos(buttons, x, y);
    return buttons != 0;
}

void wait_buttons_up()
{
    if (game.device != 0) {
        // Each read is a poll point: a loop of them sleeps until the next event.
        while (mouse_button_down()) {
        }
        return;
    }
    // Both buttons must read as up in the same pass.
    for (;;) {
        const bool a = pixola::joybutton(1) == -1;
        const bool b = pixola::joybutton(5) == -1;
        if (!a && !b) {
            return;
        }
    }
}

void wait_button_down()
{
    if (game.device != 0) {
        while (!mouse_button_down()) {
        }
        return;
    }
    for (;;) {
        const bool b = pixola::joybutton(5) == -1;
        const bool a = pixola::joybutton(1) == -1;
        if (a || b) {
            return;
        }
    }
}

} // namespace skyplink
