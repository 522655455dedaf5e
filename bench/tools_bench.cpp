// The image editor's UNDO, as a person uses it: a whole editing session on
// a picture that differs from its backup in every pixel, with UNDO pressed
// and let go at once (the copy and a redraw of every cell) or held for a
// second of virtual time (the editor repeats UNDO at every reading), and a
// session without UNDO to take away. held_ms -1 is that session.
#include "pixola/core/gfxstate.h"
#include "pixola/tools/imageedit.h"
#include "platform/host.h"
#include "platform/services/runtime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace pixola;

// A hand on the mouse: once the editor shows the pointer it presses UNDO
// and holds it for heldus, then clicks the preview, which ends the session.
// A poll costs 10 us of virtual time; waits end at once at their deadline.
class hand final : public host::backend {
public:
    explicit hand(std::int64_t heldus) : heldus_(heldus) {}

    bool opendisplay() override { return true; }
    bool haspointer() const override { return true; }
    double midnightseconds() const override { return 0; }
    std::int64_t nowus() override { return now_; }
    std::optional<int> quitstatus() override { return std::nullopt; }
    void present(const host::frameview&) override {}
    void sleepuntil(std::int64_t us) override { now_ = std::max(now_, us); }
    void waitevent(std::int64_t us) override { now_ = std::max(now_, us); }
    void sound(std::int64_t, std::int64_t, int) override {}

    void pump(host::inputsink& sink) override
    {
        now_ += 10;
        if (step_ == waiting && host::picture().cursor.shown) {
            step_ = heldus_ < 0 ? released : holding;
            sink.pointer(2 * 300, 12); // UNDO
            sink.mousebuttons(heldus_ < 0 ? 0 : 1);
            from_ = now_;
        } else if (step_ == holding && now_ - from_ >= heldus_) {
            step_ = released;
            sink.mousebuttons(0);
        } else if (step_ == released) {
            step_ = done;
            sink.pointer(2 * 265, 25); // inside the preview
            sink.mousebuttons(1);
        }
    }

private:
    enum { waiting, holding, released, done } step_ = waiting;
    std::int64_t heldus_;
    std::int64_t now_ = 0, from_ = 0;
};

std::vector<i16> picture(int side, int salt)
{
    std::vector<i16> b(2 + (side * side + 1) / 2);
    b[0] = static_cast<i16>(8 * side);
    b[1] = static_cast<i16>(side);
    for (std::size_t i = 2; i < b.size(); ++i) {
        b[i] = static_cast<i16>(0x0101 * ((i * 7 + salt) % 200 + 1));
    }
    return b;
}

void imageedit_undo(benchmark::State& state)
{
    const auto side = static_cast<int>(state.range(0));
    const std::int64_t held = state.range(1);
    const std::vector<i16> backup = picture(side, 1);
    std::vector<i16> image;
    for (auto _ : state) {
        state.PauseTiming();
        host::use(std::make_unique<hand>(held < 0 ? -1 : held * 1000));
        setgraphics();
        resetgfxstate();
        image = picture(side, 2);
        state.ResumeTiming();
        i16 accepted = 0;
        editimage(accepted, image, backup);
        benchmark::DoNotOptimize(accepted);
    }
    if ((image == backup) != (held >= 0)) {
        state.SkipWithError("UNDO did not do what the session asked");
    }
}
BENCHMARK(imageedit_undo)
    ->ArgNames({"side", "held_ms"})
    ->ArgsProduct({{8, 16, 48}, {-1, 0, 1000}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
