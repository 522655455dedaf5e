// A plot's page (rows of 320 palette indices, drawn on the library's screen
// and copied out) written as an RGB PNG at twice its size, through the
// current colour table; and the command line round it, the same for every plot.
#pragma once

#include "pixola/core/gfxstate.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <vector>

namespace plot {

inline bool write_png(const char* name, const std::vector<unsigned char>& page)
{
    const int h = static_cast<int>(page.size() / 320);
    std::vector<unsigned char> rgb(static_cast<std::size_t>(640 * 2 * h * 3));
    for (int y = 0; y < 2 * h; ++y) {
        for (int x = 0; x < 640; ++x) {
            unsigned char r, g, b;
            pixola::machine::dacread(page[static_cast<std::size_t>(320 * (y / 2) + x / 2)], r, g, b);
            unsigned char* at = &rgb[static_cast<std::size_t>((640 * y + x) * 3)];
            at[0] = static_cast<unsigned char>(r << 2 | r >> 4);
            at[1] = static_cast<unsigned char>(g << 2 | g >> 4);
            at[2] = static_cast<unsigned char>(b << 2 | b >> 4);
        }
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = 640;
    image.height = static_cast<png_uint_32>(2 * h);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, name, 0, rgb.data(), 640 * 3, nullptr) != 0;
}

// The plot program NAME INPUT OUT.png: read(INPUT's stream), then on a fresh
// screen with colours() set, the page render(what was read) into OUT.png.
// 2 on a wrong command line, 1 when INPUT cannot be read or OUT.png written.
template <class Read, class Render>
int run_plot(int argc, char** argv, const char* name, const char* input, void (*colours)(), Read read,
             Render render)
{
    if (argc != 3) {
        std::cerr << "usage: " << name << ' ' << input << " OUT.png\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << name << ": cannot read " << argv[1] << '\n';
        return 1;
    }
    const auto data = read(in);
    pixola::setgraphics();
    pixola::resetgfxstate();
    colours();
    if (!write_png(argv[2], render(data))) {
        std::cerr << name << ": cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}

} // namespace plot
