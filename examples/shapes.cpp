// Shapes: rectangles, rounded rectangles and ellipses in the three styles
// of the shape routines (outline, filled, both; bit 2 swaps the two
// colours), and filled shapes that hand their rows to the span painter for
// a gradient. Corners come in any order and are clamped to the screen.
// Any key ends the program.
#include <pixola/pixola.h>
#include <platform/sdl/start.h>

using namespace pixola;

int main(int argc, char** argv)
{
    return sdl::runprogram(argc, argv, "Shapes", [] {
        const int styles[] = {styleoutline, stylefilled, styleboth, styleboth | styleswap};
        for (int i = 0; i < 4; ++i) { // each shape in each style, fc red and bc white
            const int x = 10 + 78 * i;
            rectangle(x, 10, x + 64, 50, 4, 15, styles[i]);
            roundrectangle(x + 64, 60, x, 100, 12, 10, 4, 15, styles[i]); // corners in either order
            ellipse(static_cast<i16>(x + 32), 130, 32, 20, 4, 15, styles[i], fillinfo{});
        }
        setfgd(32); // a gradient fill takes the current colours
        setbkg(72);
        fillrectangle(10, 160, 150, 195, 0, 15, styleboth, fillinfo{.mode = -1, .gradient = 2});
        fillellipse(235, 177, 75, 20, 40, 100, styleboth, fillinfo{.mode = -1, .gradient = 1});
        rectangle(-50, -50, 5, 5, 14, 14, stylefilled); // clamped: a corner at the top left
        setfgd(15);
        setbkg(0);
        getkey();
    });
}
