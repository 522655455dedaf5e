// Ellipses and rounded rectangles: one whole shape per iteration (the
// flood fills and the scaler are in inputs_bench.cpp).
#include "bench/scenes.h"
#include "pixola/core/gfxstate.h"
#include "pixola/routines/fillspans.h"
#include "pixola/routines/shapes.h"
#include "platform/machine.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using namespace pixola;

namespace bs = benchscenes;

const fillinfo flat{};

void fresh()
{
    bs::quietmachine();
    std::memset(machine::framebuffer(), 0, machine::framebytes);
}

void fillellipse_flat(benchmark::State& state)
{
    fresh();
    for (auto _ : state) {
        fillellipse(160, 100, 90, 60, 9, 0, 2, flat);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(fillellipse_flat);

// An ellipse far off the screen whose clamped spans all land on row 0: the
// painter gets tens of thousands of repeated spans (once a second's work).
void fillellipse_faroff(benchmark::State& state)
{
    fresh();
    const fillinfo ff{0, static_cast<i16>(state.range(0)), 0, 1};
    for (auto _ : state) {
        fillellipse(150, -6181, 15909, 319, 9, 0, 2, ff);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(fillellipse_faroff)->Arg(0)->Arg(-1)->ArgName("mode")->Unit(benchmark::kMillisecond);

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

} // namespace
