// Text typed anywhere on the graphics screen in the bitmap fonts.
#pragma once

namespace pixola {

// A left click puts a block cursor on a character cell of the current grid;
// typed keys are drawn there in the current colours, one cell after another,
// wrapping at the screen's edges. The arrows move the cell and Enter goes to
// column 1 of the next row; F1..F7 choose font 0..6, Shift+F1..F8 and
// Ctrl+F1..F8 the horizontal and vertical magnification 1..8 (the cursor
// stays on the pixel where its cell began). The cell is 8 wide, 4 in font 1,
// and 8 high, times the magnification. Esc or a right click stops typing; a
// right click while no one types ends the editor. It selects font 0 at
// 1 x 1 first and leaves the last font and magnifications chosen selected;
// the colours and the write mode it does not change. Without a mouse driver
// it returns at once, font 0 at 1 x 1 selected.
void edittext();

} // namespace pixola
