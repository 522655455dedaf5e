// Polygons: a star made in code is held in a vertexlist and outlined with
// a brush, then polyfill lets the user click a polygon corner by corner
// (each left click ends an edge, a right click closes it) and paints it as
// a gradient. The script clicks five corners. Any key ends the program.
#include <pixola/pixola.h>
#include <platform/sdl/start.h>

using namespace pixola;

namespace {

// A five-pointed star around (cx, cy): every second point of a pentagon,
// closed by repeating its first vertex.
vertexlist star(i16 cx, i16 cy, i16 r)
{
    const i16 pentagon[5][2] = {{0, -100}, {95, -31}, {59, 81}, {-59, 81}, {-95, -31}};
    vertexlist v = makevertexlist(6);
    for (int i = 0; i <= 5; ++i) {
        const auto& p = pentagon[i * 2 % 5];
        v[static_cast<std::size_t>(i + 1)] = {static_cast<i16>(cx + p[0] * r / 100),
                                              static_cast<i16>(cy + p[1] * r / 100)};
    }
    v[0][0] = 7; // the next free index: vertices 1..6 are in use
    return v;
}

} // namespace

int main(int argc, char** argv)
{
    return sdl::runprogram(argc, argv, "Polygons", [] {
        i16 present, buttons;
        mouseinit(present, buttons);
        setfgd(15);
        setbkg(0);
        gprt(1, 1, "Click corners, right-click to close");
        setbkg(14); // the brush stamps the background colour
        polyoutline(star(70, 110, 60), {}, 2);
        mouseshow();
        setfgd(32);
        setbkg(72); // polyfill's gradient runs from fgd to bkg; bkg outlines it
        polyfill(fillinfo{.mode = -1, .gradient = 2}, {}, 0);
        mousehide();
        getkey();
    });
}
