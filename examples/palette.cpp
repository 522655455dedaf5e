// Palette rotation and cycling: colours are animated in the colour table,
// not on the screen. Bands of the registers 32..103 are drawn once; each
// rotatepal turns the registers between the foreground and background
// colours one place, and cyclepal keeps turning them a frame at a time
// until a key, then puts the table back as it was. Any key ends the program.
#include <pixola/pixola.h>
#include <platform/sdl/start.h>

using namespace pixola;

int main(int argc, char** argv)
{
    return sdl::runprogram(argc, argv, "Palette", [] {
        for (i16 y = 0; y < 200; ++y) { // rings of the 72 hues around the centre
            for (i16 x = 0; x < 320; ++x) {
                const int dx = x - 160, dy = (y - 100) * 6 / 5;
                plot(x, y, static_cast<i16>(32 + (dx * dx + dy * dy) / 90 % 72));
            }
        }
        rectangle(96, 88, 223, 111, 0, 15, styleboth);
        setfgd(15);
        setbkg(0);
        gprt(13, 14, "press a key");
        setfgd(32); // the range to turn: 32..103
        setbkg(103);
        cyclepal();                    // turns until a key; the table comes back unturned
        for (int i = 0; i < 18; ++i) { // a quarter turn that stays
            rotatepal();
        }
        getkey();
    });
}
