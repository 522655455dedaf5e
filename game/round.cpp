// The start of a round: the level's parameters, the counters, the strips,
// and 33 targets scattered over the upper sky with a chirp each.
#include "game/gfx.h"
#include "game/stages.h"

#include "pixola/core/gfxstate.h"
#include "pixola/core/image.h"
#include "platform/services/runtime.h"
#include "platform/services/sound.h"

#include <cmath>

namespace skyplink {

namespace {

struct level_row {
    i16 blastframes, fallstep, deadslotstep;
};

// By level 0 to 9: 1 is the easiest, 9 harder and 0 the hardest.
constexpr std::array<level_row, 10> level_table{{
    {1, 4, 0},
    {8, 1, 1},
    {8, 1, 1},
    {7, 2, 1},
    {6, 2, 1},
    {5, 3, 1},
    {4, 3, 0},
    {3, 3, 0},
    {2, 3, 0},
    {1, 3, 0},
}};

// scale x r + offset, rounded to the nearest, halves to even.
i16 scatter(float scale, float offset)
{
    return static_cast<i16>(std::nearbyint(scale * pixola::randomunit() + offset));
}

// Whether target i lies too close to target j to keep their order while
// they fall.
bool too_close(const target& a, const target& b, i16 m)
{
    return a.right >= b.left && b.right >= a.left && a.bottom + 2 * m + 1 >= b.top &&
           b.bottom >= a.top - 2 * m - 1;
}

} // namespace

void place_target(i16 i)
{
    target& t = play.targets[static_cast<std::size_t>(i)];
    bool clash = true;
    while (clash) {
        t.left = scatter(293, 10);
        t.top = scatter(88, 8);
        t.right = static_cast<i16>(t.left + 16);
        t.bottom = static_cast<i16>(t.top + 16);
        t.width = 16;
        t.height = 16;
        t.kind = play.kindcounter;
        t.frame = 0;
        t.alive = -1;
        clash = false;
        for (i16 j = 0; j < i; ++j) {
            if (too_close(t, play.targets[static_cast<std::size_t>(j)], play.fallstep)) {
                clash = true;
            }
        }
    }
    play.kindcounter = static_cast<i16>((play.kindcounter + 1) & 15);
    pixola::setwmode(4);
    capture(t.left, t.top, art.targetback[static_cast<std::size_t>(i)]);
    put_sprite(t.left, t.top, art.targetframes[static_cast<std::size_t>(t.kind)][0]);
    pixola::playnotes("T255L64CGB");
    pixola::setwmode(0);
}

void roundstart()
{
    const level_row& row = level_table[static_cast<std::size_t>(game.level)];
    play.blastframes = row.blastframes;
    play.fallstep = row.fallstep;
    play.deadslotstep = row.deadslotstep;
    play.shotsleft = lasttarget * shotspertarget;
    play.targetsleft = lasttarget;
    play.score = 0;
    box(0, 0, 319, 7, 0, 0, 2);
    box(0, groundy, 319, 199, 0, 0, 2);
    statusline();
    play.landed = 0;
    play.kindcounter = 0;
    play.last_key.clear();
    for (i16 i = 0; i <= lasttarget; ++i) {
        place_target(i);
    }
    play.nextmove = lasttarget;
}

} // namespace skyplink
