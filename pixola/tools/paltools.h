// Colour-table animation: the registers between the library's foreground and
// background colours are turned one place, so every pixel drawn in one of
// them takes its neighbour's colour without a pixel being touched.
#pragma once

#include "pixola/devices/palette.h"

namespace pixola {

// One turn of the range foreground..background (put in order; equal colours
// c give c..c + 1, and 255..255 the whole table), written at the next retrace.
void rotatepal();
// Turns the range foreground..background (in order; equal colours turn
// nothing) one place a frame until a key (which it takes) or a mouse button,
// then writes the table back as it found it. It first waits for the buttons
// to be let go.
void cyclepal();

} // namespace pixola
