// Images and sprites: a 16 x 16 ball is drawn once, taken off the screen
// with grabimage into an integer array and put back with putimage in the
// put modes over a striped background: copy (0) with its black corners,
// exclusive or (3) twice to show and hide it, transparent zero (4), which
// leaves colour 0 out, and transparent key (5), which leaves out the
// background colour. Any key ends the program.
#include <pixola/pixola.h>
#include <platform/sdl/start.h>

using namespace pixola;

namespace {

void stripes()
{
    for (i16 y = 40; y < 200; ++y) {
        drawline(0, y, 319, y, static_cast<i16>(y / 8 % 2 ? 1 : 9));
    }
}

// The sprite: a ball with a highlight on black, 2 + 16 * 16 / 2 elements.
intarray make_ball()
{
    fillellipse(8, 8, 7, 7, 4, 4, stylefilled, fillinfo{});
    fillellipse(6, 5, 2, 2, 14, 14, stylefilled, fillinfo{});
    intarray ball(2 + 16 * 16 / 2);
    grabimage(0, 0, 15, 15, ball, 0);
    rectangle(0, 0, 15, 15, 0, 0, stylefilled); // the screen is clear again
    return ball;
}

void label(i16 col, const char* text)
{
    setfgd(15);
    setbkg(0);
    gprt(4, col, text);
}

} // namespace

int main(int argc, char** argv)
{
    return sdl::runprogram(argc, argv, "Sprites", [] {
        const intarray ball = make_ball();
        stripes();
        const i16 modes[] = {0, 3, 4, 5};
        for (i16 i = 0; i < 4; ++i) {
            const i16 x = static_cast<i16>(20 + 80 * i);
            label(static_cast<i16>(x / 8 + 1), i == 0 ? "copy" : i == 1 ? "xor" : i == 2 ? "zero" : "key");
            setwmode(modes[i]);
            setbkg(4); // mode 5 leaves this colour out: only the highlight shows
            for (i16 y = 50; y < 190; y = static_cast<i16>(y + 28)) {
                putimage(x, y, 16, 16, ball, 0);
            }
            if (modes[i] == 3) { // drawn twice in exclusive or, the top ball is gone
                putimage(x, 50, 16, 16, ball, 0);
            }
        }
        setwmode(0);
        getkey();
    });
}
