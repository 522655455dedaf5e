// The crosshair: read from the mouse or the stick once a pass, kept in the
// ground strip, and moved without disturbing what lies under it.
#include "game/gfx.h"
#include "game/stages.h"

#include "pixola/core/gfxstate.h"
#include "pixola/devices/mouse.h"
#include "platform/services/runtime.h"

namespace skyplink {

// Both ranges are inclusive: aimx ends in 0..aimxmax and aimy in groundy + 1..aimymax, so an aimy
// equal to groundy moves one row down.
void clampaim()
{
    if (aim.aimx < 0) {
        aim.aimx = 0;
    }
    if (aim.aimx > aimxmax) {
        aim.aimx = aimxmax;
    }
    if (aim.aimy <= groundy) {
        aim.aimy = groundy + 1;
    }
    if (aim.aimy > aimymax) {
        aim.aimy = aimymax;
    }
}

void readinput()
{
    if (game.device != 0) {
        pixola::mousepos(aim.fire, aim.aimx, aim.aimy);
        clampaim();
        aim.aimcentre = static_cast<i16>(aim.aimx + hotspot);
        return;
    }
    // An axis reading of 100 gives column 160; one below 20 goes negative and is clamped to 0.
    aim.aimx = static_cast<i16>(2 * pixola::joyaxis(0) - 40);
    aim.aimy = static_cast<i16>(pixola::joyaxis(1) / 5 + groundy);
    clampaim();
    aim.aimcentre = static_cast<i16>(aim.aimx + hotspot);
    aim.fire = pixola::joybutton(1);
}

void drawcrosshair()
{
    pixola::setwmode(0);
    // The old background goes back before the new one is captured; where the two positions
    // overlap, the capture would otherwise keep crosshair pixels.
    put_sprite(aim.oldaimx, aim.oldaimy, art.crosshairback);
    aim.oldaimx = aim.aimx;
    aim.oldaimy = aim.aimy;
    capture(aim.oldaimx, aim.oldaimy, art.crosshairback);
    pixola::setwmode(4);
    put_sprite(aim.oldaimx, aim.oldaimy, art.crosshairimage);
    pixola::setwmode(0);
}

void place_crosshair()
{
    aim.aimx = 160;
    aim.aimy = groundy + 2;
    if (game.device != 0) {
        i16 x = 160, y = groundy + 2;
        pixola::mouseset(x, y);
    }
    aim.oldaimx = aim.aimx;
    aim.oldaimy = aim.aimy;
    // drawcrosshair begins by putting crosshairback on the screen, so it must already hold this
    // spot's pixels.
    capture(160, groundy + 2, art.crosshairback);
    drawcrosshair();
}

} // namespace skyplink
