// The colour picker and colour table editor: all 256 colours of the palette
// in a grid over the screen; a left click takes the foreground (left)
// colour, a right click the background (right) colour. A double click goes
// back to the picture with the colours as they were before it, as do both
// buttons (and Esc). Keys edit the table: r, g, b raise the left colour's
// red, green and blue (0..63), R, G, B lower them (a left or right click on
// them on the bottom row does the same); S spreads a ramp from the left
// colour to the right one, C copies the left colour onto the right one,
// Ctrl+Z undoes the last edit. The edited table stays with the picture.
#pragma once

#include "apps/workbench/settings.h"

namespace workbench {

void pick_colours(settings& s);

} // namespace workbench
