// Throughput of the core's inner loops, in pixels per second.
#include "pixola/core/gfxstate.h"
#include "pixola/core/image.h"
#include "pixola/core/pixels.h"
#include "platform/helpers/intarray.h"
#include "platform/services/machine.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace {

using namespace pixola;

// The mode is set after the reset, so the reset cannot replace it, and the cleared screen gives
// each benchmark the same starting pixels.
void fresh(i16 mode)
{
    resetgfxstate();
    setwmode(mode);
    std::memset(machine::framebuffer(), 0, machine::framebytes);
}

void plotscreen(benchmark::State& state)
{
    fresh(0);
    for (auto _ : state) {
        for (i16 y = 0; y < 200; ++y) {
            for (i16 x = 0; x < 320; ++x) {
                // The exclusive-or gives horizontally adjacent pixels different colours.
                plot(x, y, static_cast<i16>(x ^ y));
            }
        }
        // Makes the compiler treat the screen's memory as read here, so the stores of a pass
        // cannot be dropped as unused.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * machine::framebytes);
}
BENCHMARK(plotscreen);

// 100 lines from the corner to the bottom row, x major and y major.
void linefan(benchmark::State& state)
{
    fresh(static_cast<i16>(state.range(0)));
    std::int64_t pixels = 0;
    for (int k = 0; k < 100; ++k) {
        pixels += std::max(319 - 3 * k, 199) + 1;
    }
    for (auto _ : state) {
        for (int k = 0; k < 100; ++k) {
            drawline(0, 0, static_cast<i16>(319 - 3 * k), 199, static_cast<i16>(k));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * pixels);
}
BENCHMARK(linefan)->Arg(0)->Arg(3);

// Every row of the screen as one horizontal line: the fill of every shape.
void rows(benchmark::State& state)
{
    fresh(static_cast<i16>(state.range(0)));
    for (auto _ : state) {
        for (i16 y = 0; y < 200; ++y) {
            drawline(0, y, 319, y, y);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * machine::framebytes);
}
BENCHMARK(rows)->Arg(0)->Arg(3)->Arg(8);

// A 16 x 16 sprite with a transparent border at 1000 places.
void sprites(benchmark::State& state)
{
    fresh(static_cast<i16>(state.range(0)));
    // Two header words, the width in bits (16 * 8) and the height, then 256 one-byte pixels packed
    // two to a word in words 2..129.
    intarray sprite(2 + 128 - 1);
    sprite[0] = 128;
    sprite[1] = 16;
    auto* bytes = reinterpret_cast<u8*>(&sprite[2]);
    for (int i = 0; i < 256; ++i) {
        const int x = i % 16, y = i / 16;
        // The inner pixels run from 2 to 197 (14 * 14 + 1), so none is 0, the value kept for the
        // border.
        bytes[i] = static_cast<u8>(x == 0 || y == 0 || x == 15 || y == 15 ? 0 : 1 + (x * y) % 200);
    }
    // The fixed seed repeats the same places in every run. The limits keep each sprite wholly on
    // the screen: 304 + 15 = 319 and 184 + 15 = 199.
    std::mt19937 rng(3);
    std::vector<std::pair<i16, i16>> places(1000);
    for (auto& [x, y] : places) {
        x = static_cast<i16>(rng() % 305);
        y = static_cast<i16>(rng() % 185);
    }
    for (auto _ : state) {
        for (auto [x, y] : places) {
            putimage(x, y, 16, 16, sprite.view(), 0);
        }
        benchmark::ClobberMemory();
    }
    // Counts all 256 pixels of a sprite, including the 60 of its transparent border.
    state.SetItemsProcessed(state.iterations() * 1000 * 256);
}
BENCHMARK(sprites)->Arg(0)->Arg(3)->Arg(4);

} // namespace
