// The last frame of an example against its stored picture, as the screen
// tests judge a frame: the first pixel that differs and how many do, with
// the expected and the actual frame left as PNG files to look at.
//   framecheck NAME SHOT.bin EXPECTED.png OUTDIR   compare (status 1: differ)
//   framecheck --store SHOT.bin PICTURE.png         keep a shot as the picture
// A shot is the headless backend's .bin: 64,000 pixels, then 768 colour bytes;
// the pictures are indexed PNG files of it.
#include "platform/services/machine.h"
#include "platform/services/pngfile.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using pixola::machine::framebytes;
using pixola::machine::screenwidth;

struct picture {
    std::vector<png_byte> pixels;  // one palette index a pixel
    std::vector<png_byte> palette; // red, green, blue of each entry
};

std::vector<char> read_file(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + name);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An indexed PNG of the screen's size, as write_shot below makes them.
picture read_picture(const std::string& name)
{
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (!f) {
        throw std::runtime_error("cannot read " + name);
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    picture p;
    bool fits = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
        png_colorp entries = nullptr;
        int count = 0;
        fits = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8 &&
               png_get_image_width(png, info) == screenwidth &&
               png_get_image_height(png, info) * screenwidth == framebytes &&
               png_get_PLTE(png, info, &entries, &count) != 0;
        png_bytepp rows = png_get_rows(png, info);
        for (int y = 0; fits && y < framebytes / screenwidth; ++y) {
            p.pixels.insert(p.pixels.end(), rows[y], rows[y] + screenwidth);
        }
        for (int i = 0; fits && i < count; ++i) {
            p.palette.insert(p.palette.end(), {entries[i].red, entries[i].green, entries[i].blue});
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    if (!fits) {
        throw std::runtime_error(name + " is not an indexed 320 x 200 picture");
    }
    return p;
}

void write_shot(const std::vector<char>& shot, const std::string& name)
{
    if (shot.size() != framebytes + 768) {
        throw std::runtime_error("a shot holds 64,768 bytes");
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(shot.data());
    std::ofstream out(name, std::ios::binary);
    out << pixola::png::encode(bytes, bytes + framebytes, true);
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + name);
    }
}

int compare(const std::string& name, const std::string& shot, const std::string& expected,
            const std::string& dir)
{
    std::filesystem::create_directories(dir);
    const std::string base = dir + "/" + name;
    write_shot(read_file(shot), base + "-actual.png");
    const picture e = read_picture(expected);
    const picture a = read_picture(base + "-actual.png");
    const auto [pe, pa] = std::mismatch(e.pixels.begin(), e.pixels.end(), a.pixels.begin());
    if (pe == e.pixels.end() && e.palette == a.palette) {
        return 0;
    }
    std::filesystem::copy_file(expected, base + "-expected.png",
                               std::filesystem::copy_options::overwrite_existing);
    if (pe == e.pixels.end()) {
        std::cout << name << ": the pixels match, the colour table differs";
    } else {
        const auto first = pe - e.pixels.begin();
        std::cout << name << ": the screen differs first at (" << first % screenwidth << ", "
                  << first / screenwidth << "): expected colour " << int{*pe} << ", found " << int{*pa}
                  << "; "
                  << std::inner_product(e.pixels.begin(), e.pixels.end(), a.pixels.begin(), 0, std::plus<>(),
                                        std::not_equal_to<>())
                  << " pixels differ";
    }
    std::cout << "; see " << base << "-expected.png and " << base << "-actual.png\n";
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        if (argc == 4 && std::string(argv[1]) == "--store") {
            write_shot(read_file(argv[2]), argv[3]);
            return 0;
        }
        if (argc == 5) {
            return compare(argv[1], argv[2], argv[3], argv[4]);
        }
        std::cerr << "usage: framecheck NAME SHOT.bin EXPECTED.png OUTDIR | framecheck --store SHOT.bin "
                     "PICTURE.png\n";
    } catch (const std::exception& x) {
        std::cerr << "framecheck: " << x.what() << "\n";
    }
    return 2;
}
