// artgen OUT.pcx [SHEET.png]: draws the game's sprite sheet with the library
// on a headless screen and writes it, with its colour table, as a picture
// file (and, if asked, as a PNG to look at).
#include "art/canvas.h"
#include "art/palette.h"
#include "art/sprites.h"

#include "pixola/core/pixels.h"
#include "pixola/devices/palette.h"
#include "pixola/routines/pcx.h"
#include "platform/headless/headless.h"
#include "platform/headless/shot.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"

#include <iostream>
#include <memory>
#include <sstream>

namespace {

using namespace artgen;

// The top-left pixel of sheet cell (column, row).
int cell_x(int column) { return 8 + 24 * column; }
int cell_y(int row) { return 8 + 24 * row; }

// Faint lines between the cells, where no sprite is ever cut.
void grid()
{
    for (int i = 0; i <= 10; ++i) {
        const auto x = static_cast<pixola::i16>(cell_x(i) - 4);
        pixola::drawline(x, 0, x, 199, grey(2));
    }
    for (int r = 0; r <= 8; ++r) {
        const auto y = static_cast<pixola::i16>(cell_y(r) - 4);
        pixola::drawline(0, y, 319, y, grey(2));
    }
}

void draw_sheet()
{
    grid();
    canvas cross;
    paint_crosshair(cross);
    cross.put(cell_x(8), cell_y(0));
    for (int t = 1; t <= 8; ++t) {
        canvas blast;
        paint_explosion(blast, t);
        blast.put(cell_x(9), cell_y(t - 1));
    }
    for (int kind = 0; kind < kinds; ++kind) {
        for (int frame = 0; frame < frames; ++frame) {
            canvas c;
            paint_target(c, kind, frame);
            const int block = kind & 4, row = (kind & 3) + (kind & 8) / 2;
            c.put(cell_x(block + frame), cell_y(row));
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: artgen OUT.pcx [SHEET.png]\n";
        return 2;
    }
    pixola::host::use(pixola::headless::make(std::make_unique<std::istringstream>(""), nullptr, {}));
    try {
        pixola::setgraphics();
        std::string pal = sheet_palette();
        pixola::setpal(pal);
        draw_sheet();
        pixola::savepcx(argv[1]);
        if (argc == 3) {
            std::uint8_t dac[768];
            pixola::machine::dacreadall(dac);
            pixola::headless::write_shot(argv[2], pixola::machine::framebuffer(), dac);
        }
    } catch (const std::exception& e) {
        std::cerr << "artgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
