// A click of the mouse, told apart as single, double or held.
#pragma once

#include "pixola/core/types.h"

namespace pixola {

// Bits of a click code.
constexpr i16 clickleft = 1;
constexpr i16 clickright = 2;
constexpr i16 clickdouble = 4;
constexpr i16 clickheld = 8; // a button still down when the watch ends

// Shows the pointer and waits for a click, watched for 6 clock ticks after
// the first press: code is 1 left, 2 right, 3 both, plus 4 for a double
// click and 8 for a button still down at the end (8 alone: the middle button
// held throughout). Patterns that make no code (two left presses and one
// right, the middle button let go of, ...) are ignored once every button
// is up. x, y: the screen pixel of the first press. The pointer is hidden
// on return. Without a mouse driver: code 0 at once, x and y unchanged.
void mouseclick(i16& code, i16& x, i16& y);

} // namespace pixola
