// Ellipses, rounded rectangles, flood fills and image scaling: one whole
// shape or fill per iteration.
#include "bench/scenes.h"
#include "pixola/core/gfxstate.h"
#include "pixola/routines/floodfill.h"
#include "pixola/routines/shapes.h"
#include "pixola/routines/stretch.h"
#include "platform/machine.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

using namespace pixola;

namespace bs = benchscenes;
using bs::picture;

const fillinfo flat{};

void fresh()
{
    bs::quietmachine();
    std::memset(machine::framebuffer(), 0, machine::framebytes);
}

void show(const picture& p) { std::memcpy(machine::framebuffer(), p.data(), p.size()); }

using fillfn = void (*)(i16, i16, const fillinfo&);

void fillof(benchmark::State& state, fillfn fill, picture (*make)())
{
    fresh();
    const picture p = make();
    setfgd(9);
    setbkg(bs::wall);
    for (auto _ : state) {
        show(p);
        fill(0, 0, flat);
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(fillof, floodfill_blank, floodfill, bs::blank)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fillof, floodfill_checker, floodfill, bs::checker)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fillof, floodfill_maze, floodfill, bs::maze)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fillof, borderfill_maze, borderfill, bs::maze)->Unit(benchmark::kMicrosecond);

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
    const auto pixels = bs::stretchsource();
    std::vector<i16> image(2 + 128);
    image[0] = 16 * 8;
    image[1] = 16;
    for (std::size_t k = 0; k < 128; ++k) {
        image[2 + k] = static_cast<i16>(pixels[2 * k] | pixels[2 * k + 1] << 8);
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
