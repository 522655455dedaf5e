// When rows may skip drawline. In write mode 0, with a clip window as wide
// as the screen, drawline of a row is plainstores::clamped_row; and rows
// that span the full width lie back to back in the frame buffer, so a run
// of them is one block fill.
#pragma once

#include "pixola/core/types.h"
#include "platform/services/machine.h"

#include <algorithm>

namespace pixola {

// Whether a row drawn now is such a plain store: write mode 0 and a clip
// window as wide as the screen and on it.
bool plain_rows();

// Whether a row from x0 to x1 covers every column once its ends are clamped.
inline bool whole_row(i16 x0, i16 x1)
{
    return std::min(x0, x1) <= 0 && std::max<int>(x0, x1) >= machine::screenwidth - 1;
}

// Whether the whole rows y0..y1 drawn now may go as one run over their
// block: the clip window as wide as the screen and on it, and either plain
// stores (rows off the window land on its edge rows, and a row stored twice
// shows once) or a write mode without a pattern source, which treats every
// pixel alike, with every row inside the window.
bool block_rows(i16 y0, i16 y1);

// What drawline(0, y, 319, y, colour) does for every y from y0 to y1
// (y0 <= y1) while block_rows(y0, y1) holds: plainstores::whole_rows in
// write mode 0, the write mode's span routine over the block in any other.
void fill_whole_rows(i16 y0, i16 y1, i16 colour);

} // namespace pixola
