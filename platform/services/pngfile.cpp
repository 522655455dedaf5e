/*
 * Encodes the frame buffer as a PNG held in memory. encode either hands libpng the pixel bytes as
 * they are, with the colour table as palette, or first expands them through to_rgb. libpng then
 * pushes its output through append into a string, and its errors come back through setjmp as
 * exceptions.
 */
#include "platform/services/pngfile.h"

#include "platform/services/machine.h"

#if __has_include(<png.h>)
#include <png.h>
#define PIXOLA_PNG_FILES 1
#endif

#include <stdexcept>
#include <vector>

namespace pixola::png {

#ifdef PIXOLA_PNG_FILES

namespace {

using machine::framebytes;
using machine::screenheight;
using machine::screenwidth;

std::uint8_t widen(std::uint8_t v)
{
    v &= 63;
    // Repeating the top two bits at the bottom makes the range reach both ends: 63 gives 252 | 3 =
    // 255, 42 gives 168 | 2 = 170, and 0 stays 0.
    return static_cast<std::uint8_t>((v << 2) | (v >> 4));
}

std::vector<std::uint8_t> to_rgb(const std::uint8_t* pixels, const std::uint8_t* dac)
{
    std::vector<std::uint8_t> rgb(framebytes * 3);
    for (int i = 0; i < framebytes; ++i) {
        for (int k = 0; k < 3; ++k) {
            // Each pixel is an index into three-byte table entries: colour 5 reads dac[15] to
            // dac[17].
            rgb[static_cast<std::size_t>(3 * i + k)] = widen(dac[3 * pixels[i] + k]);
        }
    }
    return rgb;
}

void append(png_structp png, png_bytep data, png_size_t n)
{
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), n);
}

// A string needs no flushing, but the function must exist: given a null pointer, libpng falls back
// to its own flush, which takes the io pointer for a FILE.
void flush(png_structp) {}

} // namespace

std::string encode(const std::uint8_t* pixels, const std::uint8_t* dac, bool indexed)
{
    // Declared outside the branch because the row pointers below point into it until the image is
    // written.
    std::vector<std::uint8_t> rgb;
    if (!indexed) {
        rgb = to_rgb(pixels, dac);
    }
    const int depth = indexed ? 1 : 3;
    const std::uint8_t* base = indexed ? pixels : rgb.data();
    std::vector<png_bytep> rows(screenheight);
    for (int y = 0; y < screenheight; ++y) {
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(base + depth * screenwidth * y);
    }
    std::vector<png_color> palette(256);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // Built for RGB output too, so dac must hold all 256 entries, 768 bytes, in either mode.
        palette[i] = png_color{widen(dac[3 * i]), widen(dac[3 * i + 1]), widen(dac[3 * i + 2])};
    }

    auto* png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    auto* info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("out of memory for the PNG writer");
    }
    std::string out;
    // libpng reports an error by jumping back here, so this must come before the calls that write.
    // The C++ objects are built before it, so the jump skips no destructor and the throw releases
    // them.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("PNG encoding failed");
    }
    png_set_write_fn(png, &out, append, flush);
    const int type = indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(png, info, screenwidth, screenheight, 8, type, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

#else
std::string encode(const std::uint8_t*, const std::uint8_t*, bool)
{
    throw std::runtime_error("this build writes no PNG files");
}
#endif

} // namespace pixola::png
