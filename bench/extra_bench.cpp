// PCX pictures of the game's own first screen (a dithered sky with 33
// sprites), from and to memory and a file: the same bytes the peers decode
// and the same screen they encode.
#include "bench/scenes.h"
#include "pixola/routines/pcx.h"
#include "platform/services/machine.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace bs = bench_scenes;

// The process id keeps concurrent runs from sharing a file, and what separates the uses within one
// run, as in pixola-bench-1234-pixola-load.pcx.
std::string scratch_file(const char* what)
{
    return (std::filesystem::temp_directory_path() /
            ("pixola-bench-" + std::to_string(::getpid()) + "-" + what + ".pcx"))
        .string();
}

// The screen must show the game's picture after a load.
bool loaded_right(benchmark::State& state)
{
    // A result of 0 from changed means that the screen matches the expected pixels.
    const bool right = bs::changed(pixola::machine::framebuffer(), bs::game_screen().pixels.data()) == 0;
    if (!right) {
        state.SkipWithError("loadpcx showed a different picture");
    }
    return right;
}

void loadpcx_game_memory(benchmark::State& state)
{
    const std::vector<std::uint8_t>& file = bs::game_pcx();
    bs::quiet_machine();
    // One untimed load comes first, so a wrong picture ends the benchmark before anything is
    // timed.
    pixola::loadpcxbytes(file);
    if (!loaded_right(state)) {
        return;
    }
    for (auto _ : state) {
        pixola::loadpcxbytes(file);
        benchmark::ClobberMemory();
    }
    // Counts the bytes of the decoded screen, not those of the compressed file.
    state.SetItemsProcessed(state.iterations() * bs::bytes);
}
BENCHMARK(loadpcx_game_memory);

void loadpcx_game_file(benchmark::State& state)
{
    const std::vector<std::uint8_t>& file = bs::game_pcx();
    bs::quiet_machine();
    const std::string name = scratch_file("pixola-load");
    std::FILE* out = std::fopen(name.c_str(), "wb");
    if (out == nullptr) {
        return state.SkipWithError("cannot write the scratch file");
    }
    std::fwrite(file.data(), 1, file.size(), out);
    // Closing flushes the buffered bytes, so the load below finds the whole file.
    std::fclose(out);
    pixola::loadpcx(name);
    // A wrong picture skips the loop but does not return, so that the scratch file is still
    // removed at the end.
    if (loaded_right(state)) {
        for (auto _ : state) {
            pixola::loadpcx(name);
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * bs::bytes);
    }
    std::filesystem::remove(name);
}
BENCHMARK(loadpcx_game_file);

void savepcx_game_memory(benchmark::State& state)
{
    // Called before the screen is put up, so any work it does comes before that and outside the
    // timed loop.
    bs::game_pcx();
    bs::quiet_machine();
    bs::show_game_screen();
    std::vector<std::uint8_t> out;
    // Reserved once, and clear keeps the capacity, so the timed passes do not reallocate while the
    // output fits in 200000 bytes.
    out.reserve(200000);
    for (auto _ : state) {
        out.clear();
        // The encoder hands over its output in pieces, which are appended in order.
        pixola::savepcxbytes(
            [&](std::span<const pixola::u8> b) { out.insert(out.end(), b.begin(), b.end()); });
        benchmark::DoNotOptimize(out.data());
    }
    // out holds the last pass only, so that is the one compared, byte for byte.
    if (out != bs::game_pcx()) {
        state.SkipWithError("savepcx wrote a different file");
    }
    state.SetItemsProcessed(state.iterations() * bs::bytes);
}
BENCHMARK(savepcx_game_memory);

void savepcx_game_file(benchmark::State& state)
{
    bs::game_pcx();
    bs::quiet_machine();
    bs::show_game_screen();
    const std::string name = scratch_file("pixola-save");
    for (auto _ : state) {
        // Each pass saves under the same name, so one file is left to check and remove.
        pixola::savepcx(name);
    }
    // Compares the size only; the contents are compared in savepcx_game_memory.
    if (std::filesystem::file_size(name) != bs::game_pcx().size()) {
        state.SkipWithError("savepcx wrote a different file");
    }
    state.SetItemsProcessed(state.iterations() * bs::bytes);
    std::filesystem::remove(name);
}
BENCHMARK(savepcx_game_file);

} // namespace
