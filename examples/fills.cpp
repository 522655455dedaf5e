// Flood fill and border fill: floodfill paints the area of one colour
// around a seed pixel, borderfill the area around it bounded by the
// background colour, both through the span painter, so an area can also
// take a gradient. Any key ends the program.
#include <pixola/pixola.h>
#include <platform/sdl/start.h>

using namespace pixola;

namespace {

// Outlines to fill: a ring of overlapping circles and a house of lines.
void outlines()
{
    for (i16 i = 0; i < 5; ++i) {
        ellipse(static_cast<i16>(40 + 20 * i), 60, 24, 24, 15, 15, styleoutline, fillinfo{});
    }
    const i16 house[][2] = {{180, 100}, {180, 40}, {240, 10}, {300, 40}, {300, 100}, {180, 100}};
    for (int i = 0; i + 1 < 6; ++i) {
        drawline(house[i][0], house[i][1], house[i + 1][0], house[i + 1][1], 14);
    }
    drawline(180, 40, 300, 40, 14);
    rectangle(20, 120, 140, 190, 7, 7, styleoutline);
    drawline(20, 120, 140, 190, 12); // a diagonal in another colour
}

} // namespace

int main(int argc, char** argv)
{
    return sdl::runprogram(argc, argv, "Fills", [] {
        outlines();
        // floodfill: the black area around the seed, stopped by any other colour.
        setfgd(2);
        floodfill(80, 60, fillinfo{}); // the middle circle's black centre
        setfgd(4);
        floodfill(240, 25, fillinfo{}); // the roof
        setfgd(32);
        setbkg(56);
        floodfill(240, 70, fillinfo{.mode = -1}); // the walls, as a gradient
        // borderfill: everything up to colour 7 (the background colour) is
        // filled, whatever it holds: the diagonal goes under the paint.
        setfgd(9);
        setbkg(7);
        borderfill(100, 170, fillinfo{});
        setbkg(0);
        getkey();
    });
}
