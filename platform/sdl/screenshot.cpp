/*
 * Saves a frame of palette indices as a PNG under a free numbered name. save_screenshot takes its
 * starting number from next_shot_name, and write_screenshot encodes to a hidden file in the same
 * folder, closes it, and only then moves it to its final name through link_into. errno carries the
 * outcome back between them: EEXIST sends save_screenshot on to the next number, anything else
 * ends the attempt. The encoder's buffers live in the caller's shot, out of reach of libpng's
 * jumps.
 */
#include "platform/sdl/screenshot.h"

#include "platform/sdl/layout.h"
#include "platform/services/machine.h"
#include "platform/services/newfile.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace pixola::sdl {

namespace {

namespace fs = std::filesystem;

std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v != nullptr ? v : "";
}

// XDG_PICTURES_DIR="$HOME/Pictures" from user-dirs.dirs, with $HOME expanded.
std::string user_pictures(const std::string& home)
{
    // A variable set to nothing counts as unset, since env gives an empty string for both.
    const std::string config = env("XDG_CONFIG_HOME").empty() ? home + "/.config" : env("XDG_CONFIG_HOME");
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        constexpr std::string_view key = "XDG_PICTURES_DIR=\"";
        // The prefix test runs first, so back() is never called on an empty line.
        if (!line.starts_with(key) || line.back() != '"') {
            continue;
        }
        std::string v = line.substr(key.size(), line.size() - key.size() - 1);
        // Only a leading $HOME is replaced; 5 is its length, so "$HOME/Pictures" keeps "/Pictures"
        // after home.
        if (v.starts_with("$HOME")) {
            v = home + v.substr(5);
        }
        return v;
    }
    return home + "/Pictures";
}

struct shot {
    const std::uint8_t* pixels;
    std::array<png_color, 256> palette;
    std::vector<std::uint8_t> row;
    int sx, sy; // each pixel repeated across and down
};

// libpng reports errors by longjmp: nothing here needs unwinding.
bool encode(std::FILE* f, shot& job)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // setjmp gives 0 on the first pass and nonzero when a later libpng call fails, which lands
    // here to free both structs. Testing info first keeps png_jmpbuf away from a null png.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(machine::screenwidth * job.sx),
                 static_cast<png_uint_32>(machine::screenheight * job.sy), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, job.palette.data(), 256);
    png_write_info(png, info);
    for (int y = 0; y < machine::screenheight; ++y) {
        const std::uint8_t* src = job.pixels + y * machine::screenwidth;
        for (std::size_t x = 0; x < job.row.size(); ++x) {
            // With sx 5, output columns 0 to 4 read source pixel 0 and columns 1595 to 1599 read
            // pixel 319.
            job.row[x] = src[x / static_cast<std::size_t>(job.sx)];
        }
        for (int r = 0; r < job.sy; ++r) {
            png_write_row(png, job.row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

struct fileclose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Numbers past this in a folder are not counted: a planted name cannot push
// the next one to the end of the range.
constexpr long highest_counted = 999999;
// Names tried one after another when each turns out taken.
constexpr int tries = 1000;

std::string shot_name(const std::string& dir, long n)
{
    char number[24];
    // Four digits is a minimum: 7 gives 0007 and 12345 stays whole.
    std::snprintf(number, sizeof number, "%04ld", n);
    return (fs::path(dir) / ("skyplink-" + std::string(number) + ".png")).string();
}

// Puts the whole file made at from under the name to, unless something
// (a file, a folder, a link) holds that name already: then errno is EEXIST.
bool link_into(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // Any other error, EEXIST included, goes back to the caller in errno.
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system without the exclusive rename: a new link never replaces.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    ::unlink(from.c_str());
    return true;
}

} // namespace

std::string default_shot_dir()
{
    const std::string home = env("HOME");
    std::error_code err;
    if (!home.empty()) {
        const std::string pictures = user_pictures(home);
        if (fs::is_directory(pictures, err)) {
            return pictures;
        }
    }
    const std::string data = env("XDG_DATA_HOME");
    if (!data.empty()) {
        return data + "/skyplink";
    }
    return home.empty() ? "." : home + "/.local/share/skyplink";
}

std::string next_shot_name(const std::string& dir)
{
    long highest = 0;
    std::error_code err;
    // The error_code forms do not throw: a missing folder ends the loop at once, highest stays 0
    // and the next shot is number 1.
    for (fs::directory_iterator it(dir, err), end; !err && it != end; it.increment(err)) {
        const std::string name = it->path().filename().string();
        constexpr std::string_view head = "skyplink-", tail = ".png";
        if (!name.starts_with(head) || !name.ends_with(tail) || name.size() <= head.size() + tail.size()) {
            continue;
        }
        const char* first = name.data() + head.size();
        const char* last = name.data() + name.size() - tail.size();
        long n = 0;
        auto [p, ec] = std::from_chars(first, last, n);
        // The whole middle part must be a number: 0041 counts as 41, while 12a stops short of last
        // and is skipped. from_chars would take a minus sign, hence the test on the first
        // character.
        if (ec == std::errc{} && p == last && *first != '-' && *first != '+' && n <= highest_counted) {
            highest = std::max(highest, n);
        }
    }
    return shot_name(dir, highest + 1);
}

bool four_by_three(shotsize size, bool aspect)
{
    return size == shotsize::wide || (size == shotsize::window && aspect);
}

bool write_screenshot(const std::string& file, const std::uint8_t* pixels, const std::uint8_t* dac, bool big)
{
    std::error_code err;
    const fs::path target(file);
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), err);
    }
    // Being in the target's own folder keeps the final rename within one file system.
    const fs::path beside = target.parent_path() / ("." + target.filename().string() + ".part");
    std::string made;
    const int fd = new_file::create(beside.string(), made);
    if (fd < 0) {
        return false;
    }
    // From here the stream owns fd; when fdopen fails, fd is still ours to close.
    std::unique_ptr<std::FILE, fileclose> f{::fdopen(fd, "wb")};
    if (!f) {
        ::close(fd);
        ::unlink(made.c_str());
        return false;
    }
    shot job{pixels, {}, {}, big ? 5 : 1, big ? 6 : 1};
    for (int i = 0; i < 256; ++i) {
        // Colour i takes three bytes from 3 * i on, so colour 2 reads bytes 6, 7 and 8.
        job.palette[static_cast<std::size_t>(i)] = {widen(dac[3 * i]), widen(dac[3 * i + 1]),
                                                    widen(dac[3 * i + 2])};
    }
    job.row.resize(static_cast<std::size_t>(machine::screenwidth * job.sx));
    // fclose writes out what is still buffered, so a full disk may show only here. release() keeps
    // the deleter from closing the stream a second time.
    const bool whole = encode(f.get(), job) && std::fclose(f.release()) == 0;
    if (whole && link_into(made, file)) {
        return true;
    }
    // unlink may change errno, which save_screenshot reads to choose between another number and
    // giving up.
    const int why = errno;
    ::unlink(made.c_str());
    errno = why;
    return false;
}

std::string save_screenshot(const std::string& dir, const std::uint8_t* pixels, const std::uint8_t* dac,
                            bool big)
{
    std::string file = next_shot_name(dir);
    // The last dash is the one before the number, even if dir has dashes of its own, and strtol
    // stops at the dot.
    const long first = std::strtol(file.c_str() + file.rfind('-') + 1, nullptr, 10);
    for (long n = first; n < first + tries; ++n) {
        file = shot_name(dir, n);
        if (write_screenshot(file, pixels, dac, big)) {
            return file;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return {};
}

} // namespace pixola::sdl
