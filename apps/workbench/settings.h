// What the workbench draws with: the colours, the shape style, the fill, the
// write mode and the pattern, and how polygons are entered and outlined and
// the airbrush sprays.
#pragma once

#include "pixola/routines/fillspans.h"

#include <string>

namespace workbench {

// How areas are filled: flat, through one of the three pattern sources, or
// as one of the three gradients.
enum class fillkind { flat, mono, colour, tile, vertical, radial, horizontal };

struct settings {
    int fgd = 15;
    int bkg = 0;
    int style = 3; // 1 outline, 2 filled, 3 both
    fillkind fill = fillkind::flat;
    bool dither = false;
    bool reverse = false;
    int wmode = 0;             // 0..7, the write rule of lines, outlines and text
    int pattern = 0;           // 0..7, the pattern slot of the pattern fills
    bool freehandpoly = false; // polygons dragged, not clicked corner by corner
    int brush = 0;             // polygon outlines: 0 pixel, 1 square, 2 disc, 3 image, 4 points
    bool sprayrange = false;   // the airbrush sprays fgd..bkg in turn, not fgd

    pixola::fillinfo fillrecord() const;
    // Selects the colours, write mode and pattern in the library's state.
    void apply() const;

    // The next value of each setting, wrapping round.
    void nextstyle() { style = style % 3 + 1; }
    void nextfill();
    void previousfill();
    void nextwmode() { wmode = (wmode + 1) % 8; }
    void nextpattern() { pattern = (pattern + 1) % 8; }
    void nextbrush() { brush = (brush + 1) % 5; }
};

// Short names for the bar: "out", "fill", "both"; "flat", "mono", ...
std::string stylename(int style);
std::string fillname(fillkind f);

// Loads the workbench's eight two-colour patterns, four colour patterns and
// tile into the library's pattern store.
void loadpatterns();

} // namespace workbench
