// PCX files: a picture is drawn, saved with savepcx (the screen and the
// colour table; the file replaces an older one only once it is whole),
// the screen is cleared and greyed, and loadpcx shows the file again with
// its own colours. A name that is not a picture changes nothing. Any key
// ends the program.
#include <pixola/pixola.h>
#include <platform/sdl/start.h>

using namespace pixola;

namespace {

void picture()
{
    for (i16 i = 0; i < 64; ++i) { // registers 64..127: a sunset
        setrgb(static_cast<i16>(64 + i), 63, static_cast<i16>(i), static_cast<i16>(i / 3));
    }
    for (i16 y = 0; y < 200; ++y) {
        drawline(0, y, 319, y, static_cast<i16>(64 + y * 63 / 199));
    }
    fillellipse(160, 150, 60, 40, 14, 14, stylefilled, fillinfo{});
    rectangle(0, 170, 319, 199, 1, 1, stylefilled);
    setfgd(15);
    setbkg(1);
    gprt(24, 2, "saved as sunset.pcx, loaded back");
}

} // namespace

int main(int argc, char** argv)
{
    return sdl::runprogram(argc, argv, "PCX files", [] {
        picture();
        savepcx("sunset.pcx");
        clearscreen();
        greypal();
        loadpcx("no-such-picture.pcx"); // nothing happens
        loadpcx("sunset.pcx");          // the picture and its colours are back
        getkey();
    });
}
