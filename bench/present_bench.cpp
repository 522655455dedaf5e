// Presenting a frame: the window backend's conversion of the frame buffer
// through the colour table into the texture's 32-bit pixels, with the mouse
// cursor laid over it, as it runs for every presented frame on a renderer;
// and the whole frame in our own pass into a 960 x 720 window surface, as
// the game's window takes it on the processor, for each filter.
#ifdef PIXOLA_HAVE_SDL

#include "bench/scenes.h"
#include "platform/host.h"
#include "platform/sdl/scaler.h"
#include "platform/sdl/sdlpicture.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

void present_convert(benchmark::State& state)
{
    const bench_scenes::screen& s = bench_scenes::game_screen();
    std::array<std::uint16_t, 32> masks{};
    masks.fill(0x0FF0);
    pixola::host::cursorview cursor{true, 160, 170, 8, 8, masks.data()};
    std::array<std::uint32_t, 256> argb{};
    std::vector<std::uint32_t> texture(bench_scenes::bytes);
    for (auto _ : state) {
        pixola::sdl::build_palette(s.dac.data(), argb.data());
        pixola::sdl::convert(s.pixels.data(), argb.data(), cursor, texture.data(), bench_scenes::width);
        benchmark::DoNotOptimize(texture.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * bench_scenes::bytes);
}
BENCHMARK(present_convert);

void present_window(benchmark::State& state, pixola::sdl::filter f)
{
    const bench_scenes::screen& s = bench_scenes::game_screen();
    constexpr int w = 960, h = 720;
    std::array<std::uint32_t, 256> argb{};
    pixola::sdl::build_palette(s.dac.data(), argb.data());
    pixola::sdl::scaler scale({0, 0, w, h}, f, 64);
    std::vector<std::uint32_t> surface(static_cast<std::size_t>(w) * h);
    pixola::sdl::row_set all;
    all.set();
    for (auto _ : state) {
        scale.draw(s.pixels.data(), argb.data(), all, surface.data(), w);
        benchmark::DoNotOptimize(surface.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK_CAPTURE(present_window, sharp, pixola::sdl::filter::sharp);
BENCHMARK_CAPTURE(present_window, nearest, pixola::sdl::filter::nearest);
BENCHMARK_CAPTURE(present_window, linear, pixola::sdl::filter::linear);

} // namespace

#endif
