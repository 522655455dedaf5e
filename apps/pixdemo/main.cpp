// A first program on PIXOLA: a gradient sky, a few shapes, a flood fill and
// some text, then a tune; any key ends it. With --headless it runs without a
// window and writes the picture to pixdemo.png.
#include "pixola/pixola.h"

#include "platform/headless/headless.h"
#ifdef PIXOLA_HAVE_SDL
#include "platform/sdl/sdlbackend.h"
#endif

#include <cstdio>
#include <memory>
#include <sstream>
#include <string_view>

namespace {

using namespace pixola;

void sky()
{
    spanlist rows;
    for (i16 y = 0; y < 200; ++y) {
        rows.push_back({y, 0, 319});
    }
    for (i16 i = 0; i < 64; ++i) { // registers 64..127: night blue to a pale horizon
        setrgb(static_cast<i16>(64 + i), static_cast<i16>(i / 2), static_cast<i16>(i * 3 / 4),
               static_cast<i16>(24 + i * 5 / 8));
    }
    setfgd(64);
    setbkg(127);
    fillspans(rows, static_cast<i16>(rows.size()), static_cast<i16>(rows.size() - 1), 0, 0,
              fillinfo{.dither = -1, .mode = -1});
}

void shapes()
{
    const fillinfo flat{};
    rectangle(20, 120, 120, 180, 15, 1, styleboth);
    roundrectangle(140, 120, 300, 180, 12, 12, 14, 4, styleboth);
    fillellipse(80, 60, 50, 30, 12, 0, styleboth, flat);
    ellipse(230, 60, 60, 35, 15, 0, styleoutline, flat);
    setfgd(10);
    setbkg(15); // the outline stops the fill
    borderfill(230, 60, fillinfo{});
    setfgd(15);
    setbkg(0);
    gprt(24, 3, "PIXOLA: any key ends the demo");
}

} // namespace

int main(int argc, char** argv)
{
    const bool headless = argc > 1 && std::string_view(argv[1]) == "--headless";
    if (!headless) {
#ifdef PIXOLA_HAVE_SDL
        host::use(sdl::make(sdl::config{}));
#else
        std::fprintf(stderr, "pixdemo: this build has no window; run it with --headless\n");
        return 2;
#endif
    } else {
        host::use(headless::make(std::make_unique<std::istringstream>("wait 2000\nshot pixdemo.png\nkey q\n"),
                                 nullptr, headless::options{}));
    }
    try {
        if (!setgraphics()) {
            std::fprintf(stderr, "pixdemo: no 320 x 200 x 256 display\n");
            return 1;
        }
        sky();
        shapes();
        playnotes("T180L8CEGO5C");
        getkey();
    } catch (const host::quit& q) {
        return q.status;
    }
    return 0;
}
