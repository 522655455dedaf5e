// Ellipses, rounded rectangles, flood fills and image scaling: one whole
// shape or fill per iteration.
#include "pixola/core/gfxstate.h"
#include "pixola/routines/floodfill.h"
#include "pixola/routines/shapes.h"
#include "pixola/routines/stretch.h"
#include "platform/host.h"
#include "platform/machine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace {

using namespace pixola;

// A machine with no input, so that the fills' key polls cost only the
// run time's own bookkeeping.
class quiethost final : public host::backend {
public:
    bool opendisplay() override { return true; }
    bool haspointer() const override { return false; }
    double midnightseconds() const override { return 0; }
    std::int64_t nowus() override { return now_ += 1; }
    void pump(host::inputsink&) override {}
    std::optional<int> quitstatus() override { return std::nullopt; }
    void present(const host::frameview&) override {}
    void sleepuntil(std::int64_t us) override { now_ = std::max(now_, us); }
    void waitevent(std::int64_t us) override { now_ = std::max(now_, us); }
    void sound(std::int64_t, std::int64_t, int) override {}

private:
    std::int64_t now_ = 0;
};

constexpr u8 wall = 4;
const fillinfo flat{};

using picture = std::array<u8, machine::framebytes>;

void fresh()
{
    host::use(std::make_unique<quiethost>());
    resetgfxstate();
    std::memset(machine::framebuffer(), 0, machine::framebytes);
}

void show(const picture& p) { std::memcpy(machine::framebuffer(), p.data(), p.size()); }

// A perfect maze: the cells are the pixels at even x and y, joined by a
// random depth-first walk; everything else is wall.
picture maze()
{
    picture p;
    p.fill(wall);
    constexpr int cw = 160, ch = 100;
    std::vector<bool> seen(cw * ch, false);
    std::vector<std::pair<int, int>> path{{0, 0}};
    std::mt19937 rng(12345);
    seen[0] = true;
    p[0] = 0;
    while (!path.empty()) {
        const auto [cx, cy] = path.back();
        std::array<std::pair<int, int>, 4> next{};
        int n = 0;
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = cx + dx, ny = cy + dy;
            if (nx >= 0 && nx < cw && ny >= 0 && ny < ch && !seen[ny * cw + nx]) {
                next[n++] = {nx, ny};
            }
        }
        if (n == 0) {
            path.pop_back();
            continue;
        }
        const auto [nx, ny] = next[rng() % static_cast<unsigned>(n)];
        seen[ny * cw + nx] = true;
        p[(cy + ny) * 320 + (cx + nx)] = 0; // the wall between: midpoint of 2c and 2n
        p[2 * ny * 320 + 2 * nx] = 0;
        path.push_back({nx, ny});
    }
    return p;
}

picture checker()
{
    picture p;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            p[y * 320 + x] = (x % 2 == 1 && y % 2 == 1) ? wall : 0;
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

using fillfn = void (*)(i16, i16, const fillinfo&);

void fillof(benchmark::State& state, fillfn fill, picture (*make)())
{
    fresh();
    const picture p = make();
    setfgd(9);
    setbkg(wall);
    for (auto _ : state) {
        show(p);
        fill(0, 0, flat);
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(fillof, floodfill_blank, floodfill, blank)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fillof, floodfill_checker, floodfill, checker)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fillof, floodfill_maze, floodfill, maze)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fillof, borderfill_maze, borderfill, maze)->Unit(benchmark::kMicrosecond);

void fillellipse_flat(benchmark::State& state)
{
    fresh();
    for (auto _ : state) {
        fillellipse(160, 100, 90, 60, 9, 0, 2, flat);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(fillellipse_flat);

void ellipse_outline(benchmark::State& state)
{
    fresh();
    for (auto _ : state) {
        ellipse(160, 100, 90, 60, 9, 0, 1, flat);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ellipse_outline);

void roundrectangle_filled(benchmark::State& state)
{
    fresh();
    for (auto _ : state) {
        roundrectangle(20, 20, 299, 179, 30, 20, 9, 0, 2);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(roundrectangle_filled);

void stretch_fullscreen(benchmark::State& state)
{
    fresh();
    std::vector<i16> image(2 + 128);
    image[0] = 16 * 8;
    image[1] = 16;
    for (std::size_t k = 2; k < image.size(); ++k) {
        image[k] = static_cast<i16>((k * 37) & 0x7F7F);
    }
    for (auto _ : state) {
        i16 x0 = 0, y0 = 0, x1 = 319, y1 = 199;
        stretchimage(x0, y0, x1, y1, image);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * machine::framebytes);
}
BENCHMARK(stretch_fullscreen);

} // namespace
