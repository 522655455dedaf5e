// What the workbench draws with: the colours, the shape style, the fill, the
// write mode and the pattern, and how polygons are entered and outlined and
// the airbrush sprays.
#pragma once

#include "pixola/routines/fillspans.h"

#include <string>

namespace workbench {

// How areas are filled: flat, through one of the three pattern sources, or
// as one of the three gradients.
enum class fill_kind { flat, mono, colour, tile, vertical, radial, horizontal };

struct settings {
    int fgd = 15;
    int bkg = 0;
    int style = 3; // 1 outline, 2 filled, 3 both
    fill_kind fill = fill_kind::flat;
    bool dither = false;
    bool reverse = false;
    int wmode = 0;              // 0..7, the write rule of lines, outlines and text
    int pattern = 0;            // 0..7, the pattern slot of the pattern fills
    bool freehand_poly = false; // polygons dragged, not clicked corner by corner
    int brush = 0;              // polygon outlines: 0 pixel, 1 square, 2 disc, 3 image, 4 points
    bool spray_range = false;   // the airbrush sprays fgd..bkg in turn, not fgd

    pixola::fillinfo fill_record() const;
    // Selects the colours, write mode and pattern in the library's state.
    void apply() const;

    // The next value of each setting, wrapping round.
    void next_style() { style = style % 3 + 1; }
    void next_fill();
    void previous_fill();
    void next_wmode() { wmode = (wmode + 1) % 8; }
    void next_pattern() { pattern = (pattern + 1) % 8; }
    void next_brush() { brush = (brush + 1) % 5; }
};

// Short names for the bar: "out", "fill", "both"; "flat", "mono", ...
std::string style_name(int style);
std::string fill_name(fill_kind f);

// Loads the workbench's eight two-colour patterns, four colour patterns and
// tile into the library's pattern store.
void load_patterns();

} // namespace workbench
