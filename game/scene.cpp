// Preparation before the first round: the start-up palette is kept, the
// picture is loaded and cut into sprites, and the sky is painted over it.
#include "game/datafile.h"
#include "game/gfx.h"
#include "game/stages.h"

#include "pixola/core/gfxstate.h"
#include "pixola/devices/palette.h"
#include "pixola/routines/fillspans.h"
#include "pixola/routines/pcx.h"
#include "platform/services/files.h"
#include "platform/services/runtime.h"

#include <iostream>

namespace skyplink {

// redim is given the last index, so sprite_words - 1 makes room for 147 elements. The stores need
// their size before capture writes into them.
art_state::art_state()
{
    for (auto& frame : explosion) {
        frame.redim(sprite_words - 1);
    }
    for (auto& kind : targetframes) {
        for (auto& frame : kind) {
            frame.redim(sprite_words - 1);
        }
    }
    for (auto& back : targetback) {
        back.redim(sprite_words - 1);
    }
}

// Loads the picture file; a missing or refused one leaves the title screen
// to cut the sprites from, and says so on standard error.
static void load_picture()
{
    const std::string place = find_picture();
    if (place.empty()) {
        std::cerr << "skyplink: warning: " << picture_name << " not found; looked for";
        for (const std::string& candidate : picture_candidates()) {
            std::cerr << ' ' << candidate;
        }
        std::cerr << '\n';
        return;
    }
    if (!picture_accepted(place)) {
        std::cerr << "skyplink: warning: " << place << " is not a picture the game can use\n";
    }
    // A read error is only reported, so preparation goes on with whatever the screen holds.
    try {
        pixola::loadpcx(place);
    } catch (const pixola::fileerror& e) {
        std::cerr << "skyplink: warning: cannot read " << place << ": " << e.what() << '\n';
    }
}

static void cut_sprites()
{
    capture(200, 8, art.crosshairimage);
    // The eight blast frames stand in one column, 24 rows apart: t = 1 is cut at row 8 and t = 8
    // at row 176. Slot 0 is left for explode to fill.
    for (i16 t = 1; t <= 8; ++t) {
        capture(224, static_cast<i16>(24 * t - 16), art.explosion[static_cast<std::size_t>(t)]);
    }
    art.kindcell = {{{0, 0},
                     {0, 1},
                     {0, 2},
                     {0, 3},
                     {4, 0},
                     {4, 1},
                     {4, 2},
                     {4, 3},
                     {0, 4},
                     {0, 5},
                     {0, 6},
                     {0, 7},
                     {4, 4},
                     {4, 5},
                     {4, 6},
                     {4, 7}}};
    // Each kind has four frames side by side in cells 24 pixels apart, the first at 8. Kind 5 is
    // {4, 1}, so its frames are cut at x 104, 128, 152 and 176 in row 32.
    for (std::size_t k = 0; k < 16; ++k) {
        const i16 block = art.kindcell[k][0];
        const i16 row = art.kindcell[k][1];
        for (i16 j = 0; j < 4; ++j) {
            capture(static_cast<i16>(8 + 24 * (block + j)), static_cast<i16>(8 + 24 * row),
                    art.targetframes[k][static_cast<std::size_t>(j)]);
        }
    }
}

// Fills rows 8 to 160 across the whole width, over the picture, so the sprites must be cut before
// this runs.
static void paint_sky()
{
    pixola::setfgd(192);
    pixola::setbkg(224);
    std::vector<pixola::span> spans(200);
    for (i16 i = 0; i <= 152; ++i) {
        spans[static_cast<std::size_t>(i)] = {static_cast<i16>(8 + i), 0, 319};
    }
    pixola::fillinfo sky{-1, -1, 0, 0};
    // Both numbers are last indices: 152 for the 153 spans in use, 199 for the 200 allotted.
    i16 count = 152, capacity = 199, cx = 0, cy = 0;
    pixola::fillspans(spans, count, capacity, cx, cy, sky);
    sky.dither = 0;
    sky.mode = 0;
    pixola::setfgd(15);
    pixola::setbkg(0);
}

// The order matters: the palette is saved before the picture loads, for endscreen to set again,
// and the scene is grabbed after the sky is painted but before any target is drawn, since roundend
// puts that copy back for the next round.
void prepare()
{
    i16 index = 0, red = 0, green = 0, blue = 0;
    pixola::setrgb(index, red, green, blue);
    art.savedpal.assign(768, '\0');
    pixola::getpal(art.savedpal);
    load_picture();
    cut_sprites();
    paint_sky();
    pixola::grabimage(0, 8, 319, 161, art.scene.view(), 0);
    art.statusformat = " Level ##  -- #### Shots - ##### Score";
}

// Writes over the top line in place, filling the three fields with level, shots and score. It
// needs the format that prepare sets.
void statusline()
{
    pixola::textpos(1, 1);
    pixola::printusing(art.statusformat, {game.level, play.shotsleft, play.score});
    pixola::printtext(""); // printusing leaves the cursor on the line
}

} // namespace skyplink
