// Rectangles, the span-list painter and gprt: one whole-screen shape, fill
// or text line per iteration.
#include "pixola/core/gfxstate.h"
#include "pixola/routines/fillspans.h"
#include "pixola/routines/rectangle.h"
#include "pixola/routines/text.h"
#include "platform/headless/headless.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace pixola;

void fresh()
{
    // The input stream is empty, so nothing here waits for or reads typed input.
    host::use(headless::make(std::make_unique<std::istringstream>(""), nullptr, {}));
    setgraphics();
    resetgfxstate();
}

// The mode is set after fresh(), because the reset there comes before each case's own settings.
void BM_rectangle_fill(benchmark::State& state)
{
    fresh();
    setwmode(static_cast<i16>(state.range(0)));
    for (auto _ : state) {
        rectangle(0, 0, 319, 199, 7, 9, 2);
        // Makes the compiler treat the drawn pixels as read, so that no repeat is dropped as a
        // dead store.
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
    // The list is built before the timed loop, one full-width span per row, so only the painting
    // is measured.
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
// Differs from the vertical case in its first field alone, so the gap between the two timings is
// the cost of dithering.
BENCHMARK_CAPTURE(fillscreen, vertical_dithered, fillinfo{-1, -1, 0, 0});
BENCHMARK_CAPTURE(fillscreen, horizontal, fillinfo{0, -1, 0, 2});
BENCHMARK_CAPTURE(fillscreen, radial, fillinfo{0, -1, 0, 1});

void BM_gprt_line(benchmark::State& state)
{
    fresh();
    // Built once outside the loop to keep the string's construction out of the timing.
    const std::string line(40, 'M');
    for (auto _ : state) {
        gprt(12, 1, line);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_gprt_line);

} // namespace
