// Text in every font and magnification: the built-in 8 x 8 set (font 0) and
// the library's bold and thin sets loaded into font slots 1 and 2, each at
// magnifications 1 x 1 to 3 x 3 and stretched 4 x 1, then gprt's console
// grid and a character cell that fits itself onto the screen. Any key ends.
#include <pixola/pixola.h>
#include <platform/sdl/start.h>

#include <string_view>

using namespace pixola;

namespace {

// gchar draws one cell; a line of text is the caller's layout, 8 * xm wide
// a character.
void say(i16 x, i16 y, std::string_view text)
{
    i16 font, xm, ym;
    getfont(font, xm, ym);
    for (char c : text) {
        gchar(x, y, static_cast<u8>(c));
        x = static_cast<i16>(x + 8 * xm);
    }
}

void fonts()
{
    loadfont(1, boldfont());
    loadfont(2, thinfont());
    i16 y = 2;
    for (i16 font = 0; font <= 2; ++font) {
        setfgd(static_cast<i16>(12 + font));         // ink
        setbkg(static_cast<i16>(font == 1 ? 1 : 0)); // paper: every cell paints it
        for (i16 mag = 1; mag <= 3; ++mag) {
            setfont(font, mag, mag);
            const char name[] = {'F', 'o', 'n', 't', ' ', static_cast<char>('0' + font), '\0'};
            say(2, y, mag == 1 ? name : "Aa");
            y = static_cast<i16>(y + 8 * mag + 2);
        }
    }
    setfont(0, 4, 1); // wide and flat
    setfgd(10);
    setbkg(0);
    say(170, 2, "WIDE");
    setfont(1, 1, 4); // narrow and tall
    say(170, 14, "TALL");
    setfont(0, 1, 1);
}

void console()
{
    setfgd(15);
    setbkg(4);
    gprt(12, 22, "gprt: row 12");
    gprt(13, 22, "column 22");
    setbkg(0);
    setfont(2, 2, 2);
    gchar(318, 198, 'Z'); // moved up and left until the whole cell fits
    setfont(0, 1, 1);
}

} // namespace

int main(int argc, char** argv)
{
    return sdl::runprogram(argc, argv, "Text", [] {
        fonts();
        console();
        getkey();
    });
}
