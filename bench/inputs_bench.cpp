// The same routines on other inputs than the kind ones: lines of every
// length, fills from three seeds on every picture and over growing areas,
// stretches from small, medium and large sources, span lists of every size in
// three orders, and pictures with short runs. The *_floor cases are the bare
// memory work of a row of runs: the same number of memsets of the same lengths.
#include "bench/rows.h"
#include "bench/scenes.h"
#include "pixola/core/gfxstate.h"
#include "pixola/core/pixels.h"
#include "pixola/routines/fillspans.h"
#include "pixola/routines/floodfill.h"
#include "pixola/routines/pcx.h"
#include "pixola/routines/stretch.h"
#include "platform/services/machine.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace pixola;
namespace bs = bench_scenes;

void fresh()
{
    bs::quiet_machine();
    std::memset(machine::framebuffer(), 0, machine::framebytes);
}

void lines(benchmark::State& state)
{
    fresh();
    const auto ends = bs::lines_of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        i16 c = 0;
        for (const auto& e : ends) {
            drawline(static_cast<i16>(e.x0), static_cast<i16>(e.y0), static_cast<i16>(e.x1),
                     static_cast<i16>(e.y1), ++c);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * static_cast<long>(ends.size()));
}
BENCHMARK(lines)->Apply(bench_rows::line_lengths);

// Every row of the screen as one memset of 320: the floor of drawline rows.
// The length is hidden from the compiler, which would otherwise expand a
// fixed-size memset into a string store, slow to start on short rows.
void rows_floor(benchmark::State& state)
{
    u8* fb = machine::framebuffer();
    std::size_t width = 320;
    benchmark::DoNotOptimize(width);
    for (auto _ : state) {
        for (int y = 0; y < 200; ++y) {
            std::memset(fb + 320 * y, y, width);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(rows_floor);

using fill_fn = void (*)(i16, i16, const fillinfo&);

void fill(benchmark::State& state, const bs::picture& p, fill_fn how, bs::seed at)
{
    fresh();
    setfgd(9);
    setbkg(bs::wall);
    for (auto _ : state) {
        std::memcpy(machine::framebuffer(), p.data(), p.size());
        how(static_cast<i16>(at.x), static_cast<i16>(at.y), fillinfo{});
        benchmark::ClobberMemory();
    }
}

void flood(benchmark::State& state, bs::picture (*make)())
{
    fill(state, make(), floodfill, bs::seed_of(state.range(0)));
}
BENCHMARK_CAPTURE(flood, blank, bs::blank)->Apply(bench_rows::fill_seeds_and_bottom);
BENCHMARK_CAPTURE(flood, checker, bs::checker)->Apply(bench_rows::fill_seeds);
BENCHMARK_CAPTURE(flood, maze, bs::maze)->Apply(bench_rows::fill_seeds);
BENCHMARK_CAPTURE(flood, pillars, bs::pillars)->Apply(bench_rows::fill_seeds);

void border(benchmark::State& state) { fill(state, bs::maze(), borderfill, bs::seed_of(state.range(0))); }
BENCHMARK(border)->Apply(bench_rows::fill_seeds);

// Growth: a square of side s, and mazes of wider corridors.
void flood_box(benchmark::State& state)
{
    fill(state, bs::box(static_cast<int>(state.range(0))), floodfill, {0, 0});
}
BENCHMARK(flood_box)->Apply(bench_rows::box_sides);

void flood_corridor(benchmark::State& state)
{
    fill(state, bs::maze(static_cast<int>(state.range(0))), floodfill, {0, 0});
}
BENCHMARK(flood_corridor)->Apply(bench_rows::corridor_widths);

std::vector<i16> image_of(int w, int h)
{
    const auto bytes = bs::stretch_source(w, h);
    std::vector<i16> image(2 + (bytes.size() + 1) / 2);
    image[0] = static_cast<i16>(8 * w);
    image[1] = static_cast<i16>(h);
    std::memcpy(image.data() + 2, bytes.data(), bytes.size());
    return image;
}

// Source w x (w * 5 / 8) to the whole screen; arg 0: 320 x 200 to 160 x 100.
void stretch(benchmark::State& state)
{
    fresh();
    const int w = static_cast<int>(state.range(0));
    const bool shrink = w == 0;
    const auto image = shrink ? image_of(320, 200) : image_of(w, w == 16 ? 16 : w * 5 / 8);
    for (auto _ : state) {
        i16 x0 = 0, y0 = 0, x1 = shrink ? 159 : 319, y1 = shrink ? 99 : 199;
        stretchimage(x0, y0, x1, y1, image);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (shrink ? 16000 : 64000));
}
BENCHMARK(stretch)->Apply(bench_rows::stretch_sources);

// Enlarging and shrinking to the same 160 x 100 target: 16 x 16 up, 320 x 200 down.
void stretch_half(benchmark::State& state)
{
    fresh();
    const bool up = state.range(0) == 16;
    const auto image = up ? image_of(16, 16) : image_of(320, 200);
    for (auto _ : state) {
        i16 x0 = 0, y0 = 0, x1 = 159, y1 = 99;
        stretchimage(x0, y0, x1, y1, image);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 16000);
}
BENCHMARK(stretch_half)->ArgName("source")->Arg(16)->Arg(320);

// The painter gets a fresh copy of the list each time (it sorts in place);
// the floor copies it too, so that the copy cancels in the ratio.
void spans(benchmark::State& state)
{
    fresh();
    setfgd(9);
    const auto runs = bs::spans_of(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    spanlist list(runs.size()), work;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        list[i] = {runs[i].y, runs[i].x0, runs[i].x1};
    }
    const auto n = static_cast<i16>(list.size());
    for (auto _ : state) {
        work = list;
        fillspans(work, n, n, 160, 100, fillinfo{});
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void spans_floor(benchmark::State& state)
{
    const auto runs = bs::spans_of(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::vector<bs::run> work;
    u8* fb = machine::framebuffer();
    for (auto _ : state) {
        work = runs;
        for (const auto& r : work) {
            std::memset(fb + 320 * r.y + r.x0, 9, static_cast<std::size_t>(r.x1 - r.x0 + 1));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(runs.size()));
}

// A plain sort-and-paint of the same list, the peer of the span painter on
// lists out of order: two stable counting passes (first column, then row)
// over a copy, then one memset a span.
void spans_plainsort(benchmark::State& state)
{
    const auto runs = bs::spans_of(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::vector<bs::run> work(runs.size()), other(runs.size());
    u8* fb = machine::framebuffer();
    std::array<std::uint32_t, 321> columns{};
    std::array<std::uint32_t, 201> rows{};
    for (auto _ : state) {
        work = runs;
        columns.fill(0);
        rows.fill(0);
        for (const auto& r : work) {
            ++columns[static_cast<std::size_t>(r.x0) + 1];
            ++rows[static_cast<std::size_t>(r.y) + 1];
        }
        for (std::size_t i = 1; i < columns.size(); ++i) {
            columns[i] += columns[i - 1];
        }
        for (std::size_t i = 1; i < rows.size(); ++i) {
            rows[i] += rows[i - 1];
        }
        for (const auto& r : work) {
            other[columns[static_cast<std::size_t>(r.x0)]++] = r;
        }
        for (const auto& r : other) {
            work[rows[static_cast<std::size_t>(r.y)]++] = r;
        }
        for (const auto& r : work) {
            std::memset(fb + 320 * r.y + r.x0, 9, static_cast<std::size_t>(r.x1 - r.x0 + 1));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(runs.size()));
}

void span_args(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"n", "order"});
    for (int order = 0; order < 3; ++order) {
        for (int n : {16, 64, 200, 1000, 4000, 16000, 32000}) {
            b->Args({n, order});
        }
    }
}
BENCHMARK(spans)->Apply(span_args);
BENCHMARK(spans_floor)->Apply(span_args);
BENCHMARK(spans_plainsort)->Apply(span_args);

bool showing(benchmark::State& state, const bs::screen& s)
{
    const bool right = bs::changed(machine::framebuffer(), s.pixels.data()) == 0;
    if (!right) {
        state.SkipWithError("loadpcx showed a different picture");
    }
    return right;
}

// Times loadpcxbytes of file, once the first load is seen to show s.
void time_loadpcx_memory(benchmark::State& state, const std::vector<std::uint8_t>& file, const bs::screen& s)
{
    bs::quiet_machine();
    loadpcxbytes(file);
    if (!showing(state, s)) {
        return;
    }
    for (auto _ : state) {
        loadpcxbytes(file);
        benchmark::ClobberMemory();
    }
}

void loadpcx_shortrun_memory(benchmark::State& state)
{
    time_loadpcx_memory(state, bs::short_run_pcx(), bs::short_run_screen());
}
BENCHMARK(loadpcx_shortrun_memory);

// The game screen as Allegro writes it, beside Allegro decoding its own file.
void loadpcx_peerpicture_memory(benchmark::State& state)
{
    time_loadpcx_memory(state, bs::peer_pcx(), bs::game_screen());
}
BENCHMARK(loadpcx_peerpicture_memory);

void loadpcx_shortrun_file(benchmark::State& state)
{
    const auto& file = bs::short_run_pcx();
    bs::quiet_machine();
    const std::string name = bs::write_scratch_file("short", file);
    if (name.empty()) {
        return state.SkipWithError("cannot write the scratch file");
    }
    loadpcx(name);
    if (showing(state, bs::short_run_screen())) {
        for (auto _ : state) {
            loadpcx(name);
            benchmark::ClobberMemory();
        }
    }
    std::filesystem::remove(name);
}
BENCHMARK(loadpcx_shortrun_file);

void savepcx_shortrun_memory(benchmark::State& state)
{
    const auto& want = bs::short_run_pcx();
    bs::quiet_machine();
    std::memcpy(machine::framebuffer(), bs::short_run_screen().pixels.data(), bs::bytes);
    machine::dacwriteall(bs::short_run_screen().dac.data());
    std::vector<u8> out;
    out.reserve(200000);
    for (auto _ : state) {
        out.clear();
        savepcxbytes([&](std::span<const u8> b) { out.insert(out.end(), b.begin(), b.end()); });
        benchmark::DoNotOptimize(out.data());
    }
    if (out != want) {
        state.SkipWithError("savepcx wrote a different file");
    }
}
BENCHMARK(savepcx_shortrun_memory);

// Growth: pictures of runs of one length, from memory.
void loadpcx_runs(benchmark::State& state)
{
    const auto& s = bs::run_screen(static_cast<int>(state.range(0)));
    const auto file = bs::pcx_of(s);
    time_loadpcx_memory(state, file, s);
    state.counters["codes"] = static_cast<double>(bs::pcx_codes(file));
}
BENCHMARK(loadpcx_runs)->Apply(bench_rows::run_lengths);

} // namespace
