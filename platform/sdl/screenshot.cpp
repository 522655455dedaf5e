/*
 * Picks a folder and a numbered file name for a screenshot and writes it as a PNG. The first two
 * steps only look at the environment and the disk; the folder is created when the file is written.
 * The writer prepares palette and row buffer in a shot, and encode streams the enlarged rows from
 * it through libpng.
 */
#include "platform/sdl/screenshot.h"

#include "platform/machine.h"
#include "platform/sdl/layout.h"

#include <png.h>

#include <algorithm>
#include <array>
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

// An unset variable and an empty one look the same to callers, and both lead to their fallbacks.
std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v != nullptr ? v : "";
}

// XDG_PICTURES_DIR="$HOME/Pictures" from user-dirs.dirs, with $HOME expanded.
std::string userpictures(const std::string& home)
{
    const std::string config = env("XDG_CONFIG_HOME").empty() ? home + "/.config" : env("XDG_CONFIG_HOME");
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        constexpr std::string_view key = "XDG_PICTURES_DIR=\"";
        // The prefix is tested first, so back() is not reached on an empty line.
        if (!line.starts_with(key) || line.back() != '"') {
            continue;
        }
        std::string v = line.substr(key.size(), line.size() - key.size() - 1);
        if (v.starts_with("$HOME")) {
            v = home + v.substr(5);
        }
        return v;
    }
    return home + "/Pictures";
}

// The palette and row belong to the caller of encode, so a jump out of libpng crosses no
// destructor and they are released normally afterwards.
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
    // setjmp first returns 0 and encoding goes on; an error in a later libpng call returns here
    // with another value and takes the cleanup branch. Testing info first keeps a null png away
    // from png_jmpbuf.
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
            // With sx = 5, output columns 0 to 4 repeat source pixel 0, and column 1599 takes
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

} // namespace

std::string defaultshotdir()
{
    const std::string home = env("HOME");
    std::error_code err;
    if (!home.empty()) {
        const std::string pictures = userpictures(home);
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

std::string nextshotname(const std::string& dir)
{
    long highest = 0;
    std::error_code err;
    // A missing or unreadable folder sets err instead of throwing, so the loop is skipped and
    // numbering starts at 1.
    for (fs::directory_iterator it(dir, err), end; !err && it != end; it.increment(err)) {
        const std::string name = it->path().filename().string();
        constexpr std::string_view head = "skyplink-", tail = ".png";
        // The length test guarantees at least one character between head and tail, so reading
        // *first below stays inside the number.
        if (!name.starts_with(head) || !name.ends_with(tail) || name.size() <= head.size() + tail.size()) {
            continue;
        }
        const char* first = name.data() + head.size();
        const char* last = name.data() + name.size() - tail.size();
        long n = 0;
        auto [p, ec] = std::from_chars(first, last, n);
        // The whole middle part must be a number: "12a" stops early, and the sign test drops "-5",
        // which from_chars would accept.
        if (ec == std::errc{} && p == last && *first != '-' && *first != '+') {
            highest = std::max(highest, n);
        }
    }
    char number[24];
    // Gaps are not filled: files 0001 and 0003 lead to 0004. Four digits is a minimum width, so
    // 9999 is followed by 10000.
    std::snprintf(number, sizeof number, "%04ld", highest + 1);
    return (fs::path(dir) / ("skyplink-" + std::string(number) + ".png")).string();
}

bool writescreenshot(const std::string& file, const std::uint8_t* pixels, const std::uint8_t* dac, bool aspect)
{
    std::error_code err;
    const fs::path parent = fs::path(file).parent_path();
    if (!parent.empty()) {
        // A failure here is not reported by itself; opening the file then fails and gives the
        // false result.
        fs::create_directories(parent, err);
    }
    std::unique_ptr<std::FILE, fileclose> f{std::fopen(file.c_str(), "wb")};
    if (!f) {
        return false;
    }
    shot job{pixels, {}, {}, aspect ? 5 : 1, aspect ? 6 : 1};
    for (int i = 0; i < 256; ++i) {
        job.palette[static_cast<std::size_t>(i)] = {widen(dac[3 * i]), widen(dac[3 * i + 1]), widen(dac[3 * i + 2])};
    }
    job.row.resize(static_cast<std::size_t>(machine::screenwidth * job.sx));
    // Buffered data may fail to reach the disk only at closing, so the file is released from its
    // owner and closed by hand to see the result. If encode fails, release is skipped and the
    // owner closes the file.
    return encode(f.get(), job) && std::fclose(f.release()) == 0;
}

} // namespace pixola::sdl
