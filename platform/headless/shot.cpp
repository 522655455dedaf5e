#include "platform/headless/shot.h"

#include "platform/machine.h"
#include "platform/newfile.h"

#if __has_include(<png.h>)
#include <png.h>
#define PIXOLA_PNG_SHOTS 1
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace pixola::headless {

namespace {

struct fileclose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using fileptr = std::unique_ptr<std::FILE, fileclose>;

// A new file beside the target, made by this shot alone, with the bits of
// the file it will replace or those a new file gets. The target must be a
// plain file or a name not yet taken: a pipe would block the run, a link
// would send the picture elsewhere.
fileptr createbeside(const std::string& file, std::string& temp)
{
    struct stat st {};
    if (::lstat(file.c_str(), &st) == 0 ? !S_ISREG(st.st_mode) : errno != ENOENT) {
        throw std::runtime_error(file + " is not a regular file");
    }
    const int fd = newfile::create(file + ".$$$", temp, 0666, newfile::plainfilebits(file));
    fileptr f{fd < 0 ? nullptr : ::fdopen(fd, "wb")};
    if (!f) {
        if (fd >= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
        }
        throw std::runtime_error("cannot create " + file);
    }
    return f;
}

// Closes the finished file and puts it in the target's place; on any
// failure the target is left as it was and nothing else remains.
void finish(fileptr f, const std::string& temp, const std::string& file)
{
    const bool bad = std::ferror(f.get()) != 0;
    if (std::fclose(f.release()) != 0 || bad || std::rename(temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        throw std::runtime_error("cannot write " + file);
    }
}

std::vector<std::uint8_t> torgb(const std::uint8_t* pixels, const std::uint8_t* dac)
{
    std::vector<std::uint8_t> rgb(machine::framebytes * 3);
    for (int i = 0; i < machine::framebytes; ++i) {
        const auto* reg = dac + 3 * pixels[i];
        for (int k = 0; k < 3; ++k) {
            const auto v = static_cast<std::uint8_t>(reg[k] & 63);
            rgb[static_cast<std::size_t>(3 * i + k)] = static_cast<std::uint8_t>((v << 2) | (v >> 4));
        }
    }
    return rgb;
}

#ifdef PIXOLA_PNG_SHOTS
void writepng(std::FILE* f, const std::vector<std::uint8_t>& rgb)
{
    auto* png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    auto* info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("out of memory for the PNG writer");
    }
    std::vector<png_bytep> rows(machine::screenheight);
    for (int y = 0; y < machine::screenheight; ++y) {
        rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(rgb.data() + 3 * machine::screenwidth * y);
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("PNG encoding failed");
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, machine::screenwidth, machine::screenheight, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}
#else
void writepng(std::FILE*, const std::vector<std::uint8_t>&)
{
    throw std::runtime_error("this build writes .bin shots only");
}
#endif

bool endsin(const std::string& file, const char* ext)
{
    if (file.size() < 4) {
        return false;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const char c = file[file.size() - 4 + i];
        if ((c | 0x20) != ext[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

void writeshot(const std::string& file, const std::uint8_t* pixels, const std::uint8_t* dac)
{
    std::string temp;
    auto f = createbeside(file, temp);
    try {
        if (endsin(file, ".png")) {
            writepng(f.get(), torgb(pixels, dac));
        } else {
            std::fwrite(pixels, 1, machine::framebytes, f.get());
            std::fwrite(dac, 1, 768, f.get());
        }
    } catch (...) {
        f.reset();
        ::unlink(temp.c_str());
        throw;
    }
    finish(std::move(f), temp, file);
}

} // namespace pixola::headless
