// Reading the aim from the stick and the mouse, and moving the crosshair.
#include "tests/game/gamefixture.h"

#include "game/gfx.h"
#include "platform/services/runtime.h"

namespace skyplink::test {
namespace {

class aiming : public game_test {};

TEST_F(aiming, StickCountsMapLinearlyIntoTheGroundStrip)
{
    ready(joystick);
    struct row {
        int countx, county;
        bool a, b;
        i16 aimx, aimy, fire;
    };
    // Counts 20 to 172 cover columns 0 to 303, about two columns a count: 100 gives 160. Counts 5
    // to 115 cover rows 161 to 183, one row for five counts: 50 gives 161 + 9 = 170. Counts beyond
    // either end stay at the edge, and button B alone does not fire.
    for (const row r : {row{20, 0, false, false, 0, 161, 0}, row{0, 4, false, true, 0, 161, 0},
                        row{21, 5, true, false, 2, 161, -1}, row{100, 50, true, true, 160, 170, -1},
                        row{172, 115, false, false, 303, 183, 0}, row{190, 120, false, false, 303, 183, 0}}) {
        // The row is captured by value because the player stays installed after this pass of the
        // loop has ended.
        m->player = [r](bot_machine&, pixola::host::inputsink& sink) {
            sink.joystick(r.countx, r.county, r.a, r.b);
        };
        // A frame apart: a press stays visible to reads for a moment after its release.
        pixola::sleepuntil(pixola::timermicros() + 20000);
        readinput();
        EXPECT_EQ(aim.aimx, r.aimx) << r.countx;
        EXPECT_EQ(aim.aimy, r.aimy) << r.county;
        EXPECT_EQ(aim.aimcentre, r.aimx + hotspot);
        EXPECT_EQ(aim.fire, r.fire);
    }
}

TEST_F(aiming, AnyMouseButtonFiresAndTheAimStaysAboveRow184)
{
    ready(mouse);
    struct row {
        int x, y;
        unsigned buttons;
        i16 aimx, aimy;
    };
    // Rows above 161 and below 183 are pulled back into the strip, and column 319 back to 303. The
    // fire value is the button bits themselves, so 7 stands for all three buttons.
    for (const row r : {row{0, 161, 1, 0, 161}, row{319, 199, 2, 303, 183}, row{160, 170, 4, 160, 170},
                        row{50, 0, 7, 50, 161}}) {
        m->player = [r](bot_machine&, pixola::host::inputsink& sink) {
            sink.pointer(2 * r.x, r.y);
            sink.mousebuttons(r.buttons);
        };
        pixola::sleepuntil(pixola::timermicros() + 20000);
        readinput();
        EXPECT_EQ(aim.aimx, r.aimx);
        EXPECT_EQ(aim.aimy, r.aimy);
        EXPECT_EQ(aim.fire, static_cast<i16>(r.buttons));
    }
}

TEST_F(aiming, TheCrosshairMovesWithoutLeavingATrace)
{
    ready(mouse);
    roundstart();
    // Taken before the crosshair is first drawn, as the reference for the last comparison.
    const auto bare = screen();
    place_crosshair();
    EXPECT_EQ(aim.oldaimx, 160);
    EXPECT_EQ(aim.oldaimy, 162);
    EXPECT_NE(screen(), bare);
    // The path goes from column 160 to 40, back to 160 and on to 300. Each draw has to restore the
    // background at the old place before saving the new one, or a copy of the crosshair would end
    // up in the saved background.
    aim.aimx = 40;
    aim.aimy = 180;
    drawcrosshair();
    aim.aimx = 160;
    aim.aimy = 162;
    drawcrosshair();
    aim.aimx = 300;
    drawcrosshair();
    // Putting back the last background leaves the strip as it was.
    put_sprite(aim.oldaimx, aim.oldaimy, art.crosshairback);
    EXPECT_EQ(screen(), bare);
}

} // namespace
} // namespace skyplink::test
