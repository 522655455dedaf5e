// Presenting a frame: the window backend's conversion of the frame buffer
// through the colour table into the texture's 32-bit pixels, with the mouse
// cursor laid over it, as it runs for every presented frame.
#ifdef PIXOLA_HAVE_SDL

#include "bench/scenes.h"
#include "platform/host.h"
#include "platform/sdl/picture.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

void present_convert(benchmark::State& state)
{
    const benchscenes::screen& s = benchscenes::gamescreen();
    std::array<std::uint16_t, 32> masks{};
    masks.fill(0x0FF0);
    pixola::host::cursorview cursor{true, 160, 170, 8, 8, masks.data()};
    std::array<std::uint32_t, 256> argb{};
    std::vector<std::uint32_t> texture(benchscenes::bytes);
    for (auto _ : state) {
        pixola::sdl::buildpalette(s.dac.data(), argb.data());
        pixola::sdl::convert(s.pixels.data(), argb.data(), cursor, texture.data(), benchscenes::width);
        benchmark::DoNotOptimize(texture.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * benchscenes::bytes);
}
BENCHMARK(present_convert);

} // namespace

#endif
