// Rectangles, the span-list painter, gprt and PCX pictures: one whole-screen
// shape, fill, text line or picture per iteration.
#include "pixola/core/gfxstate.h"
#include "pixola/devices/palette.h"
#include "pixola/routines/fillspans.h"
#include "pixola/routines/pcx.h"
#include "pixola/routines/rectangle.h"
#include "pixola/routines/text.h"
#include "platform/headless/headless.h"
#include "platform/machine.h"
#include "platform/runtime.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace pixola;

void fresh()
{
    host::use(headless::make(std::make_unique<std::istringstream>(""), nullptr, {}));
    setgraphics();
    resetgfxstate();
}

// Sky bands, columns of colour and noise: long runs and short ones, with
// colours above 191 that take a count byte each.
void drawpicture()
{
    std::mt19937 rng(5);
    u8* fb = machine::framebuffer();
    for (int y = 0; y < machine::screenheight; ++y) {
        for (int x = 0; x < machine::screenwidth; ++x) {
            const int c = y < 80 ? 192 + y * 32 / 80 : (y < 140 ? x / 10 : static_cast<int>(rng() % 256));
            fb[machine::screenwidth * y + x] = static_cast<u8>(c);
        }
    }
    palstring pal(palbytes, '\0');
    for (std::size_t k = 0; k < pal.size(); ++k) {
        pal[k] = static_cast<char>(k % 64);
    }
    setpal(pal);
}

std::vector<u8> savedpicture()
{
    std::vector<u8> out;
    savepcxbytes([&](std::span<const u8> b) { out.insert(out.end(), b.begin(), b.end()); });
    return out;
}

std::string scratchname() { return "/tmp/routines-bench-" + std::to_string(::getpid()) + ".pcx"; }

void BM_rectangle_fill(benchmark::State& state)
{
    fresh();
    setwmode(static_cast<i16>(state.range(0)));
    for (auto _ : state) {
        rectangle(0, 0, 319, 199, 7, 9, 2);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_rectangle_fill)->ArgName("mode")->Arg(0)->Arg(3)->Arg(8)->Arg(16)->Arg(24);

// fill: dither, mode, reverse, gradient.
void fillscreen(benchmark::State& state, fillinfo ff)
{
    fresh();
    setfgd(192);
    setbkg(224);
    spanlist spans;
    for (i16 y = 0; y < machine::screenheight; ++y) {
        spans.push_back({y, 0, 319});
    }
    for (auto _ : state) {
        fillspans(spans, static_cast<i16>(spans.size()), static_cast<i16>(spans.size() - 1), 160, 100, ff);
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(fillscreen, flat, fillinfo{0, 0, 0, 0});
BENCHMARK_CAPTURE(fillscreen, vertical, fillinfo{0, -1, 0, 0});
BENCHMARK_CAPTURE(fillscreen, vertical_dithered, fillinfo{-1, -1, 0, 0});
BENCHMARK_CAPTURE(fillscreen, horizontal, fillinfo{0, -1, 0, 2});
BENCHMARK_CAPTURE(fillscreen, radial, fillinfo{0, -1, 0, 1});

void BM_gprt_line(benchmark::State& state)
{
    fresh();
    const std::string line(40, 'M');
    for (auto _ : state) {
        gprt(12, 1, line);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_gprt_line);

void BM_savepcx_memory(benchmark::State& state)
{
    fresh();
    drawpicture();
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = savedpicture().size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_savepcx_memory);

void BM_loadpcx_memory(benchmark::State& state)
{
    fresh();
    drawpicture();
    const std::vector<u8> file = savedpicture();
    for (auto _ : state) {
        loadpcxbytes(file);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(file.size()) * state.iterations());
}
BENCHMARK(BM_loadpcx_memory);

void BM_savepcx_file(benchmark::State& state)
{
    fresh();
    drawpicture();
    const std::string name = scratchname();
    for (auto _ : state) {
        savepcx(name);
    }
    std::remove(name.c_str());
}
BENCHMARK(BM_savepcx_file);

void BM_loadpcx_file(benchmark::State& state)
{
    fresh();
    drawpicture();
    const std::string name = scratchname();
    savepcx(name);
    for (auto _ : state) {
        loadpcx(name);
        benchmark::ClobberMemory();
    }
    std::remove(name.c_str());
}
BENCHMARK(BM_loadpcx_file);

} // namespace
