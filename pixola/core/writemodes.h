// The pixel, span and row routines behind the 32 write modes.
#pragma once

#include "pixola/core/gfxstate.h"

namespace pixola {

// Stores in st the routines of write mode (mode AND 31): the pixel routine
// (operation, plus 8 for a pattern source), the pattern-colour routine of
// sources 1..3 and the matching span, block and line kernels.
void select_routines(gfxstate_t& st, int mode);

} // namespace pixola
