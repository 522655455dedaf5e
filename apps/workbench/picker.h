// The colour picker: all 256 colours of the palette in a grid over the
// screen; a left click takes the foreground colour, a right click the
// background colour, told apart by the library's click reader. A double
// click takes the colour and goes back to the picture, as do both buttons.
#pragma once

#include "apps/workbench/settings.h"

namespace workbench {

void pickcolours(settings& s);

} // namespace workbench
