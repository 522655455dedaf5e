// The memory limit every full-screen row is compared with: one memset and
// one memcpy of the 64,000-byte frame buffer.
#include "platform/services/machine.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

using pixola::machine::framebuffer;
using pixola::machine::framebytes;

void memset_frame(benchmark::State& state)
{
    int c = 0;
    for (auto _ : state) {
        std::memset(framebuffer(), ++c & 0xFF, framebytes);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * framebytes);
}
BENCHMARK(memset_frame);

void memcpy_frame(benchmark::State& state)
{
    std::vector<unsigned char> source(framebytes, 7);
    for (auto _ : state) {
        benchmark::DoNotOptimize(source.data());
        std::memcpy(framebuffer(), source.data(), framebytes);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * framebytes);
}
BENCHMARK(memcpy_frame);

} // namespace
