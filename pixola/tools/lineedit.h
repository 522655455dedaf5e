// Keyboard input on the graphics screen: a block cursor on one cell while a
// key is awaited, and a fixed-length text field edited in place on the
// console grid.
#pragma once

#include "pixola/core/types.h"

#include <string>

namespace pixola {

// Marks the w x h cell whose top-left pixel is ((col - 1) * w, (row - 1) * h)
// by exclusive-oring colour 7 into it, waits for a key or a mouse button
// other than the left one alone, unmarks the cell and returns the key (as
// readkey gives it), or Esc for the button. Write mode and colours are kept.
std::string cellkey(i16 row, i16 col, i16 w, i16 h);

// exitcode of editline: how the editing ended.
constexpr i16 editdone = 1;   // Enter or PgDn
constexpr i16 editback = 2;   // PgUp
constexpr i16 editcancel = 3; // Esc or a right click
constexpr i16 editlast = 4;   // Ctrl+End

// Edits text in place at row, col of the console in its text colour; the
// text keeps its length. Overwrites, or inserts after Ins (the last character
// falls off); arrows, Ctrl+S and Ctrl+D move, Backspace only moves back,
// Del closes up, Ctrl+Left drops what lies left of the cursor, Ctrl+Right
// blanks from the cursor on. The console cursor is put back at the end. An
// empty text beeps and gives exitcode 0.
void editline(i16& exitcode, i16 row, i16 col, std::string& text);

} // namespace pixola
