// The colour picker: all 256 colours of the palette in a grid over the
// screen; a left click takes the foreground colour, a right click the
// background colour. Esc, Enter or both buttons go back to the picture.
#pragma once

#include "apps/workbench/settings.h"

namespace workbench {

void pickcolours(settings& s);

} // namespace workbench
