// pcxtool save OUT.pcx OUT.rgb: draws a test picture, saves it with savepcx
//   and writes the colours it shows as raw 8-bit RGB (register value x 4).
// pcxtool load IN.pcx OUT.rgb: loads a picture with loadpcx, checks the
//   colour table against the file's palette block and writes the colours
//   shown as raw RGB. Exit status 1 on any mismatch or error.
#include "pixola/devices/palette.h"
#include "pixola/routines/pcx.h"
#include "platform/headless/headless.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using pixola::machine::framebuffer;
using pixola::machine::framebytes;

void draw_picture()
{
    std::uint8_t* fb = framebuffer();
    unsigned noise = 12345;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            noise = noise * 1103515245 + 12345;
            int c = y < 64 ? 192 + y : (y < 128 ? (x / 20) * 16 + y % 16 : static_cast<int>(noise >> 24));
            if (y == 199) {
                // The last run fills 63 pixels, so the row ends on an empty run.
                c = x < 257 ? 40 : 41;
            }
            fb[320 * y + x] = static_cast<std::uint8_t>(c);
        }
    }
    pixola::palstring pal(pixola::palbytes, '\0');
    for (std::size_t k = 0; k < pal.size(); ++k) {
        pal[k] = static_cast<char>((k * 7 + k / 3) % 64);
    }
    pixola::setpal(pal);
}

bool write_rgb(const std::string& name)
{
    pixola::palstring pal(pixola::palbytes, '\0');
    pixola::getpal(pal);
    std::string rgb;
    for (int i = 0; i < framebytes; ++i) {
        for (int c = 0; c < 3; ++c) {
            rgb.push_back(static_cast<char>(pal[3 * framebuffer()[i] + static_cast<unsigned>(c)] * 4));
        }
    }
    return static_cast<bool>(std::ofstream(name, std::ios::binary) << rgb);
}

bool palette_as_file(const std::string& name)
{
    std::ifstream f(name, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(f), {}};
    if (bytes.size() < 769 || bytes[bytes.size() - 769] != 12) {
        std::cerr << "pcxtool: " << name << " has no palette block\n";
        return false;
    }
    pixola::palstring pal(pixola::palbytes, '\0');
    pixola::getpal(pal);
    for (std::size_t k = 0; k < 768; ++k) {
        const auto filebyte = static_cast<unsigned char>(bytes[bytes.size() - 768 + k]);
        if (static_cast<unsigned char>(pal[k]) != filebyte / 4) {
            std::cerr << "pcxtool: palette byte " << k << " is " << int(pal[k]) << ", file has "
                      << int(filebyte) << "\n";
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string verb = argc == 4 ? argv[1] : "";
    if (verb != "save" && verb != "load") {
        std::cerr << "usage: pcxtool save|load FILE.pcx FILE.rgb\n";
        return 2;
    }
    pixola::host::use(pixola::headless::make(std::make_unique<std::istringstream>(""), nullptr, {}));
    try {
        pixola::setgraphics();
        if (verb == "save") {
            draw_picture();
            pixola::savepcx(argv[2]);
        } else {
            pixola::loadpcx(argv[2]);
            if (!palette_as_file(argv[2])) {
                return 1;
            }
        }
        return write_rgb(argv[3]) ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "pcxtool: " << e.what() << '\n';
        return 1;
    }
}
