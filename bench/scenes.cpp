/*
 * Builds the fixed inputs the benchmarks draw, fill, scale and decode. Random choices come from
 * generators with constant seeds, so repeated runs get the same data. The geometric builders
 * return new values and touch nothing shared. The screen functions work through pixola's shared
 * machine: the game's screen is drawn once and copied out, other screens borrow its colours, and a
 * PCX file is made by putting a picture on the machine and saving it from there.
 */
#include "bench/scenes.h"

#include "game/skyplink.h"
#include "game/stages.h"
#include "pixola/core/gfxstate.h"
#include "pixola/routines/pcx.h"
#include "platform/headless/headless.h"
#include "platform/host.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"
#include "tests/support/plainline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include <unistd.h>

namespace bench_scenes {

picture maze() { return maze(1); }

// Each cell is opened when the walk first reaches it, so exactly one route joins any two cells.
// The corridor must be 1 to 200 pixels; at 201 no cell fits.
picture maze(int corridor)
{
    picture p;
    p.fill(wall);
    const int pitch = corridor + 1;
    // The last cell needs no wall after it, hence the added 1: corridors of 2 give 321 / 3 = 107
    // cells, ending exactly at column 319.
    const int cw = (width + 1) / pitch, ch = (height + 1) / pitch;
    // Cell (cx, cy) covers pixels from (pitch cx, pitch cy), corridor wide.
    const auto open = [&](int x0, int y0, int w, int h) {
        for (int y = y0; y < std::min(y0 + h, height); ++y) {
            for (int x = x0; x < std::min(x0 + w, width); ++x) {
                p[y * width + x] = 0;
            }
        }
    };
    std::vector<bool> seen(static_cast<std::size_t>(cw * ch), false);
    std::vector<std::pair<int, int>> path{{0, 0}};
    std::mt19937 rng(12345);
    seen[0] = true;
    open(0, 0, corridor, corridor);
    while (!path.empty()) {
        const auto [cx, cy] = path.back();
        std::array<std::pair<int, int>, 4> next{};
        int n = 0;
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = cx + dx, ny = cy + dy;
            if (nx >= 0 && nx < cw && ny >= 0 && ny < ch && !seen[static_cast<std::size_t>(ny * cw + nx)]) {
                next[n++] = {nx, ny};
            }
        }
        // A dead end: step back until a cell has an unseen neighbour. Past this test n is at least
        // 1, as the % needs.
        if (n == 0) {
            path.pop_back();
            continue;
        }
        const auto [nx, ny] = next[rng() % static_cast<unsigned>(n)];
        seen[static_cast<std::size_t>(ny * cw + nx)] = true;
        // The cell and the wall between the two cells.
        open(pitch * std::min(cx, nx), pitch * std::min(cy, ny), corridor + (nx != cx),
             corridor + (ny != cy));
        // A step right or down has not opened the new cell yet: from (0, 0) to (1, 0) with
        // corridors of 1, columns 0 and 1 are clear and this adds column 2.
        open(pitch * nx, pitch * ny, corridor, corridor);
        path.push_back({nx, ny});
    }
    return p;
}

picture checker()
{
    picture p;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            p[y * width + x] = (x % 2 == 1 && y % 2 == 1) ? wall : 0;
        }
    }
    return p;
}

picture blank()
{
    picture p;
    p.fill(0);
    return p;
}

picture pillars()
{
    picture p;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            p[y * width + x] = (x % 4 == 3 && y < height - 2) ? wall : 0;
        }
    }
    return p;
}

// The screen's edges close the top and left, so only two walls are drawn: side 4 puts them in row
// 4 and column 4. The largest side that fits is 199.
picture box(int side)
{
    picture p = blank();
    for (int i = 0; i <= side; ++i) {
        p[side * width + i] = wall;
        p[i * width + side] = wall;
    }
    return p;
}

std::array<std::uint8_t, 256> sprite()
{
    std::array<std::uint8_t, 256> s{};
    for (int i = 0; i < 256; ++i) {
        const int x = i % 16, y = i / 16;
        // Adding 1 keeps the block off the transparent colour: it runs from 2 at (1, 1) to 197 at
        // (14, 14).
        s[i] = static_cast<std::uint8_t>(x == 0 || y == 0 || x == 15 || y == 15 ? 0 : 1 + (x * y) % 200);
    }
    return s;
}

std::vector<std::pair<int, int>> sprite_places()
{
    std::mt19937 rng(3);
    std::vector<std::pair<int, int>> places(1000);
    for (auto& [x, y] : places) {
        x = static_cast<int>(rng() % 305);
        y = static_cast<int>(rng() % 185);
    }
    return places;
}

long fan_pixels()
{
    long n = 0;
    for (int k = 0; k < fan_lines; ++k) {
        // A line has its longer extent plus one pixels: 320 for k = 0, but 200 from k = 40 on,
        // where the width no longer exceeds the height.
        n += std::max(fan_end(k), height - 1) + 1;
    }
    return n;
}

void append_line_offsets(std::vector<int>& out, int x0, int y0, int x1, int y1)
{
    plain_line::walk(x0, y0, x1, y1, [&](int x, int y) { out.push_back(width * y + x); });
}

std::vector<int> fan_offsets()
{
    std::vector<int> out;
    for (int k = 0; k < fan_lines; ++k) {
        append_line_offsets(out, 0, 0, fan_end(k), height - 1);
    }
    return out;
}

std::vector<std::array<int, 2>> star_points()
{
    constexpr int points = 200;
    std::vector<std::array<int, 2>> out;
    for (int i = 0; i <= points; ++i) {
        // The last index wraps to 0, so the closing point equals the first, (255, 100), exactly.
        const double a = 2 * 3.14159265358979 * (i % points) / points;
        const double r = i % 2 == 0 ? 95 : 40;
        out.push_back({static_cast<int>(std::lround(160 + r * std::cos(a))),
                       static_cast<int>(std::lround(100 + r * std::sin(a)))});
    }
    return out;
}

std::array<std::uint8_t, 256> stretch_source()
{
    // Word k of the image (after width and height) holds pixels 2k and 2k + 1.
    std::array<std::uint8_t, 256> s{};
    for (int k = 0; k < 128; ++k) {
        // The mask keeps both pixels in 0 to 127. Word 5 is 7 * 37 = 259, or 0x0103, stored low
        // byte first as 3, then 1.
        const int word = ((k + 2) * 37) & 0x7F7F;
        s[2 * k] = static_cast<std::uint8_t>(word & 0xFF);
        s[2 * k + 1] = static_cast<std::uint8_t>(word >> 8);
    }
    return s;
}

std::vector<std::uint8_t> stretch_source(int w, int h)
{
    std::vector<std::uint8_t> s(static_cast<std::size_t>(w * h));
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Without i / 7 the pattern would repeat every 128 bytes, making all rows alike at a width
        // of 128.
        s[i] = static_cast<std::uint8_t>((i * 37 + i / 7) & 0x7F);
    }
    return s;
}

std::vector<line_ends> lines_of(int length)
{
    std::vector<line_ends> out;
    const int l = length - 1;
    for (int k = 0; k < 32; ++k) {
        // For length 64, k = 8 ends at (63, 31) and its turned twin k = 24 at (31, 63). Above 200
        // the second half repeats the first, and clamping the short extent keeps lines on the
        // screen without changing their pixel count.
        const int minor = l * (k % 16) / 16;
        if (k >= 16 && length <= height) {
            out.push_back({0, 0, minor, l});
        } else {
            out.push_back({0, 0, l, std::min(minor, height - 1)});
        }
    }
    return out;
}

std::vector<run> spans_of(int n, int order)
{
    std::vector<run> out;
    const int rows = std::min(n, height);
    for (int r = 0; r < rows; ++r) {
        // Rounding down shares the spans so that row counts differ by at most one and add up to n:
        // 500 spans over 200 rows go 2, 3, 2, 3.
        const int first = r * n / rows, count = (r + 1) * n / rows - first;
        const int slot = width / count;
        for (int j = 0; j < count; ++j) {
            const int x0 = j * slot;
            out.push_back({static_cast<std::int16_t>(r), static_cast<std::int16_t>(x0),
                           static_cast<std::int16_t>(x0 + std::max(slot - 2, 0))});
        }
    }
    if (order == 1) {
        std::reverse(out.begin(), out.end());
    }
    if (order == 2) {
        std::shuffle(out.begin(), out.end(), std::mt19937(99));
    }
    return out;
}

namespace {

class quiet_backend final : public pixola::host::backend {
public:
    bool opendisplay() override { return true; }
    bool haspointer() const override { return true; }
    double midnightseconds() const override { return 0; }
    std::int64_t nowus() override { return now_; }
    // Pumping moves the clock too, so a loop that only pumps until a given time still ends.
    void pump(pixola::host::inputsink&) override { now_ += 1; }
    std::optional<int> quitstatus() override { return std::nullopt; }
    void present(const pixola::host::frameview&) override {}
    void sleepuntil(std::int64_t us) override { now_ = std::max(now_, us); }
    void waitevent(std::int64_t us) override { now_ = std::max(now_, us); }
    void sound(std::int64_t, std::int64_t, int) override {}

private:
    std::int64_t now_ = 0;
};

// The random numbers are seeded before the round is laid out, so the picture repeats from run to
// run. The headless host stays installed afterwards.
screen draw_game()
{
    namespace px = pixola;
    px::host::use(px::headless::make(std::make_unique<std::istringstream>(""), nullptr, {}));
    px::setgraphics();
    px::resetgfxstate();
    px::seedrandom(1);
    skyplink::game = skyplink::settings{};
    skyplink::prepare();
    skyplink::roundstart();
    skyplink::place_crosshair();
    screen s;
    std::memcpy(s.pixels.data(), px::machine::framebuffer(), bytes);
    px::machine::dacreadall(s.dac.data());
    return s;
}

} // namespace

void quiet_machine()
{
    pixola::host::use(std::make_unique<quiet_backend>());
    pixola::setgraphics();
    pixola::resetgfxstate();
}

// Only the first call draws, and it replaces the host, so code that wants quiet_machine must
// install it after that call.
const screen& game_screen()
{
    static const screen s = draw_game();
    return s;
}

void show_game_screen()
{
    const screen& s = game_screen();
    std::memcpy(pixola::machine::framebuffer(), s.pixels.data(), bytes);
    pixola::machine::dacwriteall(s.dac.data());
}

const std::vector<std::uint8_t>& game_pcx()
{
    static const std::vector<std::uint8_t> file = [] {
        // The saver is given no picture and reads the machine, so the screen must be there first.
        show_game_screen();
        std::vector<std::uint8_t> out;
        pixola::savepcxbytes(
            [&](std::span<const pixola::u8> b) { out.insert(out.end(), b.begin(), b.end()); });
        return out;
    }();
    return file;
}

std::vector<std::uint8_t> pcx_of(const screen& s)
{
    std::memcpy(pixola::machine::framebuffer(), s.pixels.data(), bytes);
    pixola::machine::dacwriteall(s.dac.data());
    std::vector<std::uint8_t> out;
    pixola::savepcxbytes([&](std::span<const pixola::u8> b) { out.insert(out.end(), b.begin(), b.end()); });
    return out;
}

long pcx_codes(const std::vector<std::uint8_t>& file)
{
    long codes = 0;
    for (std::size_t i = 128; i + 769 < file.size() + 1; ++i, ++codes) {
        // From 192 up, the low six bits are a count and the next byte is its colour, skipped so
        // that a high colour is not read as a count: 197, 240, 7 is two codes, five pixels of 240
        // and one of 7.
        if (file[i] >= 192) {
            ++i;
        }
    }
    return codes;
}

const screen& short_run_screen()
{
    static const screen s = [] {
        screen t = game_screen();
        std::mt19937 rng(7);
        std::uint8_t c = 0;
        for (auto& p : t.pixels) {
            if (rng() & 1) {
                c = static_cast<std::uint8_t>(rng());
            }
            p = c;
        }
        return t;
    }();
    return s;
}

const std::vector<std::uint8_t>& short_run_pcx()
{
    static const std::vector<std::uint8_t> file = pcx_of(short_run_screen());
    return file;
}

const screen& run_screen(int length)
{
    static std::map<int, screen> made;
    // A map's elements stay in place as others are added, so references returned earlier remain
    // valid.
    auto [it, fresh] = made.try_emplace(length);
    if (fresh) {
        it->second = game_screen();
        for (int i = 0; i < bytes; ++i) {
            const int x = i % width, y = i / width;
            // Neighbouring runs differ by colour within 150 to 249. Length 63 gives each row five
            // full runs and a last one of 5 pixels.
            it->second.pixels[static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(150 + (x / length + y) % 100);
        }
    }
    return it->second;
}

long changed(const std::uint8_t* a, const std::uint8_t* b, int n)
{
    long d = 0;
    for (int i = 0; i < n; ++i) {
        d += a[i] != b[i];
    }
    return d;
}

std::string scratch_file(const char* what)
{
    return (std::filesystem::temp_directory_path() /
            ("pixola-bench-" + std::to_string(::getpid()) + "-" + what + ".pcx"))
        .string();
}

std::string write_scratch_file(const char* what, const std::vector<std::uint8_t>& contents)
{
    std::string name = scratch_file(what);
    // Writing under the same name again replaces the old contents; deleting the file is left to
    // the caller.
    std::FILE* out = std::fopen(name.c_str(), "wb");
    if (out == nullptr) {
        return {};
    }
    std::fwrite(contents.data(), 1, contents.size(), out);
    std::fclose(out);
    return name;
}

} // namespace bench_scenes
