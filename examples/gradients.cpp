// The span painter: an area is a list of horizontal runs (span), and
// fillspans paints it as a fillinfo says: a gradient over the colour
// registers from the foreground to the background colour (vertical, radial
// or horizontal, plain or dithered), or flat through the pattern modes 8, 16
// and 24 (mode 1, 2, 3 here). Any key ends the program.
#include <pixola/pixola.h>
#include <platform/sdl/start.h>

#include <cstdlib>

using namespace pixola;

namespace {

// The runs of a w x h box at (x, y), or of a diamond of the same size.
spanlist box(i16 x, i16 y, i16 w, i16 h, bool diamond)
{
    spanlist rows;
    for (i16 r = 0; r < h; ++r) {
        const i16 cut = diamond ? static_cast<i16>(std::abs(h / 2 - r) * w / h) : i16{0};
        rows.push_back(
            {static_cast<i16>(y + r), static_cast<i16>(x + cut), static_cast<i16>(x + w - 1 - cut)});
    }
    return rows;
}

void paint(spanlist rows, const fillinfo& how)
{
    const span& first = rows.front();
    const i16 cx = static_cast<i16>((first.x0 + first.x1) / 2);
    const i16 cy = static_cast<i16>(first.y + static_cast<i16>(rows.size()) / 2);
    fillspans(rows, static_cast<i16>(rows.size()), static_cast<i16>(rows.size() - 1), cx, cy, how);
}

// A colour pattern of diagonal stripes and a tile of four squares.
void patterns()
{
    u8 stripes[64];
    u8 squares[256];
    for (int i = 0; i < 64; ++i) {
        stripes[i] = static_cast<u8>((i / 8 + i % 8) % 8 < 4 ? 40 : 44);
    }
    for (int i = 0; i < 256; ++i) {
        squares[i] = static_cast<u8>((i / 16 < 8) == (i % 16 < 8) ? 12 : 15);
    }
    loadcpat(0, stripes);
    loadtile(squares);
}

} // namespace

int main(int argc, char** argv)
{
    return sdl::runprogram(argc, argv, "Gradients", [] {
        setfgd(32); // the standard colour table's hues run from 32 to 103
        setbkg(103);
        paint(box(4, 4, 100, 90, false), {.mode = -1, .gradient = 0});
        paint(box(110, 4, 100, 90, true), {.mode = -1, .gradient = 1});
        paint(box(216, 4, 100, 90, false), {.mode = -1, .gradient = 2});
        setfgd(16); // the greys, 16..31, dithered at random
        setbkg(31);
        paint(box(4, 104, 100, 44, false), {.dither = -1, .mode = -1, .gradient = 2});
        paint(box(4, 152, 100, 44, false), {.mode = -1, .reverse = -1, .gradient = 2});
        patterns();
        setfgd(14);
        setbkg(2);
        paint(box(110, 104, 100, 92, true), {.mode = 1}); // the checkerboard pattern
        paint(box(216, 104, 48, 92, false), {.mode = 2}); // the colour pattern
        paint(box(268, 104, 48, 92, false), {.mode = 3}); // the tile
        getkey();
    });
}
