// The game's own cost: one pass of the round loop with all 33 targets up
// (no pacing, no shot), and whole rounds on the headless machine, whose
// clock is virtual, as real time against the round's virtual duration.
#include "game/pace.h"
#include "game/skyplink.h"
#include "game/stages.h"
#include "pixola/core/gfxstate.h"
#include "platform/headless/headless.h"
#include "platform/host.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <memory>
#include <sstream>

namespace {

using namespace skyplink;

// The screen after start-up, before the first round.
std::array<std::uint8_t, pixola::machine::framebytes> prepared;

void startup()
{
    pixola::host::use(pixola::headless::make(std::make_unique<std::istringstream>(""), nullptr, {}));
    pixola::setgraphics();
    pixola::resetgfxstate();
    pixola::seedrandom(1);
    game = settings{};
    prepare();
    std::memcpy(prepared.data(), pixola::machine::framebuffer(), prepared.size());
}

void new_round()
{
    std::memcpy(pixola::machine::framebuffer(), prepared.data(), prepared.size());
    roundstart();
    place_crosshair();
}

// Everything a pass changes, so that the targets can be lifted back up
// before any of them lands.
struct pass_state {
    round_state round;
    std::array<pixola::intarray, lasttarget + 1> backs;
    std::array<std::uint8_t, pixola::machine::framebytes> screen;

    void save()
    {
        round = play;
        backs = art.targetback;
        std::memcpy(screen.data(), pixola::machine::framebuffer(), screen.size());
    }
    void restore() const
    {
        play = round;
        art.targetback = backs;
        std::memcpy(pixola::machine::framebuffer(), screen.data(), screen.size());
    }
};

// No target falls more than 300 passes' worth (about 9 of its own steps)
// between two restores, so none reaches the ground.
constexpr int passes_per_restore = 300;

void game_roundpass(benchmark::State& state)
{
    startup();
    new_round();
    pass_state start;
    start.save();
    int passes = 0;
    for (auto _ : state) {
        round_pass();
        if (++passes == passes_per_restore) {
            state.PauseTiming();
            if (play.landed != 0 || play.targetsleft != lasttarget) {
                state.SkipWithError("a target left the round");
            }
            start.restore();
            passes = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(game_roundpass);

// Rounds with no input run until the first target lands.
void game_headless_round(benchmark::State& state)
{
    startup();
    std::int64_t virtualus = 0;
    for (auto _ : state) {
        state.PauseTiming();
        new_round();
        const std::int64_t from = pixola::timermicros();
        state.ResumeTiming();
        round_loop();
        virtualus += pixola::timermicros() - from;
    }
    if (play.landed == 0) {
        state.SkipWithError("the round did not end with a landing");
    }
    state.counters["virtual_s"] =
        benchmark::Counter(static_cast<double>(virtualus) / 1e6, benchmark::Counter::kAvgIterations);
}
BENCHMARK(game_headless_round)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
