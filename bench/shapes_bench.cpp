// Ellipses and rounded rectangles: one whole shape per iteration (the
// flood fills and the scaler are in inputs_bench.cpp).
#include "bench/scenes.h"
#include "pixola/core/gfxstate.h"
#include "pixola/routines/fillspans.h"
#include "pixola/routines/polygon.h"
#include "pixola/routines/polygonfill.h"
#include "pixola/routines/shapes.h"
#include "platform/services/machine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace pixola;

namespace bs = bench_scenes;

const fillinfo flat{};

void fresh()
{
    bs::quiet_machine();
    std::memset(machine::framebuffer(), 0, machine::framebytes);
}

// The stores of offsets and nothing else: the floor of a line drawing.
void store_floor(benchmark::State& state, const std::vector<int>& offsets)
{
    fresh();
    u8* fb = machine::framebuffer();
    for (auto _ : state) {
        u8 c = 0;
        for (const int at : offsets) {
            fb[at] = ++c;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(offsets.size()));
}

vertexlist star_list()
{
    const auto points = bs::star_points();
    vertexlist v = makevertexlist(static_cast<i16>(points.size()));
    for (const auto& [x, y] : points) {
        v[static_cast<std::size_t>(v[0][0]++)] = {static_cast<i16>(x), static_cast<i16>(y)};
    }
    return v;
}

// The outline polyfill draws round its fill: every edge of the star, one
// pixel wide, in write mode 0.
void polyoutline_star(benchmark::State& state)
{
    fresh();
    const vertexlist v = star_list();
    setbkg(9);
    long pixels = 0;
    for (std::size_t i = 1; i + 1 < v.size(); ++i) {
        pixels += std::max(std::abs(v[i + 1][0] - v[i][0]), std::abs(v[i + 1][1] - v[i][1])) + 1;
    }
    for (auto _ : state) {
        polyoutline(v, {}, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * pixels);
}
BENCHMARK(polyoutline_star);

void polyoutline_star_floor(benchmark::State& state)
{
    const auto points = bs::star_points();
    std::vector<int> offsets;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        bs::append_line_offsets(offsets, points[i][0], points[i][1], points[i + 1][0], points[i + 1][1]);
    }
    store_floor(state, offsets);
}
BENCHMARK(polyoutline_star_floor);

// The fill polyfill paints inside that outline once the star is entered:
// its table of rows and fillspans, flat in write mode 0 (the work of
// peers_bench's peer_polygon_star).
void polyfill_star(benchmark::State& state)
{
    fresh();
    const vertexlist v = star_list();
    setfgd(9);
    fill_polygon_rows(v, flat);
    const auto filled = std::count(machine::framebuffer(), machine::framebuffer() + machine::framebytes, 9);
    for (auto _ : state) {
        fill_polygon_rows(v, flat);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * filled);
}
BENCHMARK(polyfill_star);

// The drawline fan's pixels (core_bench's linefan) stored at their offsets.
void linefan_floor(benchmark::State& state) { store_floor(state, bs::fan_offsets()); }
BENCHMARK(linefan_floor);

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
