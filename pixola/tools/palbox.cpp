/*
 * Lays out a grid of colour cells in the screen's lower right corner and paints it, with two
 * colour bars to its left. A box passes from editorbox to drawpalette, which may alter its
 * corners, and showcolours reads it.
 */
#include "pixola/tools/palbox.h"

#include "pixola/core/gfxstate.h"
#include "pixola/routines/rectangle.h"

namespace pixola {
namespace {

void fill(int x0, int y0, int x1, int y1, int colour) { rectangle(x0, y0, x1, y1, colour, 0, stylefilled); }

} // namespace

palbox editorbox()
{
    palbox b{};
    b.cols = 8;
    b.rows = static_cast<i16>(256 / b.cols);
    b.cellw = 6;
    b.cellh = 3;
    b.x0 = static_cast<i16>(319 - b.cellw * b.cols + 1);
    b.y0 = static_cast<i16>(199 - b.cellh * b.rows - 1);
    b.x1 = static_cast<i16>(b.x0 + b.cellw * b.cols);
    b.y1 = static_cast<i16>(b.y0 + b.cellh * b.rows);
    return b;
}

void drawpalette(palbox& box)
{
    rectangle(box.x0, box.y0, box.x1, box.y1, 0, 0, stylefilled);
    if (box.cellw <= 0 || box.cellh <= 0) {
        return; // the cells would never move on
    }
    int colour = 0;
    for (int y = box.y0; y <= box.y1 - 1; y += box.cellh) {
        // With x0 at 272 and steps of 6, an x1 of 320 or 319 gives the same eight columns, the
        // last at 314.
        for (int x = box.x0; x <= box.x1 - 1; x += box.cellw) {
            fill(x, y, x + box.cellw - 1, y + box.cellh - 1, colour);
            ++colour;
        }
    }
}

void showcolours(const palbox& box, i16 lc, i16 rc)
{
    const gfxguard kept;
    setwmode(0);
    // For the editor's box 16 * 3 + 102 = 150: lc fills rows 102..148, 149 stays black, rc fills
    // 150..197.
    const int split = box.rows / 2 * box.cellh + box.y0;
    fill(box.x0 - 8, box.y0, box.x0 - 2, box.y1, 0);
    fill(box.x0 - 7, box.y0, box.x0 - 3, split - 2, lc);
    fill(box.x0 - 7, split, box.x0 - 3, box.cellh * box.rows + box.y0 - 1, rc);
}

} // namespace pixola
