// The round's play: pass after pass, read the aim, move one target, and
// fire when asked, until every target is down, one lands, or Esc.
#include "game/gfx.h"
#include "game/pace.h"
#include "game/stages.h"

#include "pixola/core/gfxstate.h"
#include "pixola/core/pixels.h"
#include "platform/services/keycodes.h"
#include "platform/services/runtime.h"
#include "platform/services/sound.h"

#include <cmath>

namespace skyplink {

// Steps nextmove down through the slots, 32 after 0.
static void next_slot()
{
    --play.nextmove;
    if (play.nextmove < 0) {
        play.nextmove = lasttarget;
    }
}

// Moves at most one live target per call, taking the slots in turn from nextmove. With
// deadslotstep 1 a dead slot uses up the call, so a lone survivor moves once in 33 calls; with 0
// the search runs on to the next live slot, so the survivor moves at every call. The test on
// targetsleft ends the loop when no target lives, which would otherwise search for ever.
void advancetarget()
{
    i16 moved = 0;
    while (play.targetsleft >= 0 && moved == 0) {
        const auto i = static_cast<std::size_t>(play.nextmove);
        target& t = play.targets[i];
        if (t.alive == 0) {
            next_slot();
            if (play.deadslotstep == 1) {
                ++moved;
            }
            continue;
        }
        // The caller's mode is put back afterwards, because explode calls this between its own
        // frames and needs mode 4 to last.
        const i16 mode = pixola::getwmode();
        pixola::setwmode(0);
        // The old background goes back before the new one is captured; in the other order the
        // store would pick up the target's own image.
        put_sprite(t.left, t.top, art.targetback[i]);
        t.top = static_cast<i16>(t.top + play.fallstep);
        // With groundy 160 and height 16 the lowest top is 144: a top of 143 and a fallstep of 3
        // give 146, which is set back to 144 and ends the round.
        if (t.top + t.height > groundy) {
            t.top = static_cast<i16>(groundy - t.height);
            play.landed = -1;
        }
        pixola::setwmode(4);
        capture(t.left, t.top, art.targetback[i]);
        t.frame = static_cast<i16>((t.frame + 1) & 3);
        put_sprite(t.left, t.top,
                   art.targetframes[static_cast<std::size_t>(t.kind)][static_cast<std::size_t>(t.frame)]);
        next_slot();
        ++moved;
        pixola::setwmode(mode);
    }
}

// Picks the live target over the aim column with the greatest bottom. That value dates from
// placement and does not follow the fall, so starting heights decide. The edges do not count: a
// target from 100 to 116 is hit at 101 to 115. On a tie the lower index stays.
void picktarget()
{
    i16 best = 0;
    shot.hitindex = -1;
    for (i16 i = 0; i <= lasttarget; ++i) {
        const target& t = play.targets[static_cast<std::size_t>(i)];
        if (t.alive != 0 && t.left < aim.aimcentre && t.right > aim.aimcentre && t.bottom > best) {
            best = t.bottom;
            shot.hitindex = i;
        }
    }
    if (shot.hitindex == -1) {
        shot.hitflag = 0;
        shot.beamtop = fieldtop;
    } else {
        shot.hitflag = 1;
        shot.beamtop = play.targets[static_cast<std::size_t>(shot.hitindex)].top;
    }
}

// Three columns of colour 255 from the crosshair up to beamtop; drawn by
// exclusive-or, so a second call removes them.
static void beam()
{
    for (int dx = -1; dx <= 1; ++dx) {
        const auto x = static_cast<i16>(aim.aimcentre + dx);
        pixola::drawline(x, aim.aimy, x, shot.beamtop, 255);
    }
}

// picktarget comes first because beam reads the beamtop it sets; round_pass then reads hitflag.
void fireshot()
{
    picktarget();
    pixola::setwmode(3);
    beam();
    pixola::playnotes("T255L64CG");
    beam();
    pixola::setwmode(0);
}

void explode()
{
    if (shot.hitindex == -1) {
        return;
    }
    const auto i = static_cast<std::size_t>(shot.hitindex);
    target& t = play.targets[i];
    const i16 hx = t.left, hy = t.top;
    put_sprite(hx, hy, art.targetback[i]);
    t.alive = 0;
    --play.targetsleft;
    const i16 mode = pixola::getwmode();
    pixola::setwmode(4);
    // Slot 0 keeps the screen under the blast, which is put back after the last frame; the blast
    // frames themselves start at 1.
    capture(hx, hy, art.explosion[0]);
    for (i16 f = 1; f <= play.blastframes; ++f) {
        put_sprite(hx, hy, art.explosion[static_cast<std::size_t>(f)]);
        pixola::tone(static_cast<int>(std::nearbyint(40 * pixola::randomunit() + 40)), 1);
        // The other targets go on falling during the blast, one call per frame.
        advancetarget();
    }
    pixola::setwmode(0);
    put_sprite(hx, hy, art.explosion[0]);
    pixola::setwmode(mode);
    play.score = static_cast<i16>(play.score + 20);
}

void round_pass()
{
    readinput();
    if (aim.oldaimx != aim.aimx || aim.oldaimy != aim.aimy) {
        drawcrosshair();
    }
    advancetarget();
    // A target that landed in this very pass blocks the shot.
    if (play.landed == 0 && aim.fire != 0 && play.shotsleft > 0) {
        --play.shotsleft;
        statusline();
        fireshot();
        if (shot.hitflag == 1) {
            explode();
            statusline();
        }
    }
    play.last_key = pixola::readkey();
}

void round_loop()
{
    pacer pace;
    for (;;) {
        pace.wait();
        round_pass();
        if (play.targetsleft < 0 || pixola::keys::is(play.last_key, pixola::keys::esc) || play.landed == -1) {
            return;
        }
    }
}

} // namespace skyplink
