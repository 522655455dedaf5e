// Text throughput: one 40-character line of font 0, unmagnified (a console
// row's worth) and at 3 x 3, in characters per second.
#include "pixola/core/font.h"
#include "pixola/core/gfxstate.h"

#include <benchmark/benchmark.h>

#include <string_view>

namespace {

using namespace pixola;

constexpr std::string_view line = " SKYPLINK  Level 5 -- 64 Shots - 0 Score";
static_assert(line.size() == 40);

void textline(benchmark::State& state)
{
    const auto mag = static_cast<i16>(state.range(0));
    resetgfxstate();
    setfont(0, mag, mag);
    for (auto _ : state) {
        for (std::size_t i = 0; i < 40; ++i) {
            gchar(static_cast<i16>(8 * mag * i % 320), 0, line[i]);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 40);
    resetgfxstate();
}
BENCHMARK(textline)->Arg(1)->Arg(3);

} // namespace
