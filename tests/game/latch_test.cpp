// Quick clicks and taps: a press whose release reaches the host in the same
// batch still counts at every wait the game has, with the mouse and with the
// joystick; and a controller button ends the end screen.
#include "tests/game/gamefixture.h"

#include "game/gfx.h"
#include "game/pace.h"
#include "platform/services/runtime.h"

namespace skyplink::test {
namespace {

class quickpresses : public game_test {
protected:
    // From `from` microseconds on from now, every `every` microseconds, the buttons go down and up
    // again within one batch of input.
    void tap_every(unsigned bits, std::int64_t from, std::int64_t every)
    {
        next_ = m->nowus() + from;
        taps = 0;
        m->player = [this, bits, every](bot_machine& b, pixola::host::inputsink& sink) {
            if (b.nowus() < next_) {
                return;
            }
            next_ = b.nowus() + every;
            ++taps;
            for (unsigned now : {bits, 0u}) {
                if (game.device == mouse) {
                    sink.mousebuttons(now);
                } else {
                    sink.joystick(95, 60, (now & 1) != 0, (now & 2) != 0);
                }
            }
        };
    }
    int taps = 0;

private:
    std::int64_t next_ = 0;
};

TEST_F(quickpresses, EachTapInARoundFiresOneShot)
{
    for (const i16 device : {mouse, joystick}) {
        SetUp();
        ready(device);
        roundstart();
        place_crosshair();
        only_targets({{10, 20}});
        const i16 before = play.shotsleft;
        const std::int64_t start = m->nowus();
        tap_every(1, 0, 150000);
        pacer pace;
        while (m->nowus() < start + 1'480'000) {
            pace.wait();
            round_pass();
        }
        EXPECT_EQ(taps, 10) << device;
        EXPECT_EQ(before - play.shotsleft, 10) << device;
    }
}

TEST_F(quickpresses, TapsGoOnAfterTheRoundAndAnswerThePrompt)
{
    struct row {
        i16 device;
        unsigned bits;
        bool again;
    };
    for (const row r :
         {row{mouse, 1, true}, row{mouse, 2, false}, row{joystick, 1, true}, row{joystick, 2, false}}) {
        SetUp();
        ready(r.device);
        roundstart();
        play.last_key = "\x1b";
        tap_every(r.bits, 100000, 300000);
        EXPECT_EQ(roundend(), r.again) << r.device << " " << r.bits;
        EXPECT_EQ(m->texts.back().text.rfind("Play again", 0), 0u);
        // One tap goes on from the outcome, the next answers.
        EXPECT_EQ(taps, 2) << r.device << " " << r.bits;
    }
}

TEST_F(quickpresses, WaitsForAPressSeeTheSameTapEveryTime)
{
    for (const i16 device : {mouse, joystick}) {
        SetUp();
        ready(device);
        const std::int64_t start = m->nowus();
        tap_every(2, 50000, 10'000'000);
        for (int n = 0; n < 5; ++n) {
            wait_button_down();
        }
        EXPECT_LT(m->nowus(), start + 60000) << device;
        for (int n = 0; n < 15; ++n) {
            wait_buttons_up();
        }
        EXPECT_EQ(taps, 1) << device;
    }
}

TEST_F(quickpresses, AControllerButtonEndsTheEndScreenOnceTheAnswerIsLetGo)
{
    ready(joystick);
    const std::int64_t start = m->nowus();
    m->player = [start](bot_machine& b, pixola::host::inputsink& sink) {
        const std::int64_t t = b.nowus() - start;
        if (t < 300000) {
            sink.joystick(95, 60, false, true); // B, the answer, still held
        } else if (t < 600000) {
            sink.joystick(95, 60, false, false);
        } else {
            sink.joystick(95, 60, true, false); // a tap of A
            sink.joystick(95, 60, false, false);
        }
    };
    endscreen();
    EXPECT_GE(m->nowus() - start, 600000);
    EXPECT_LT(m->nowus() - start, 620000);
}

} // namespace
} // namespace skyplink::test
