// Whole games on the bot machine: a player that aims at the lowest live
// target clears rounds to "Bonus!!"; an idle one sees the first landing.
#include "tests/game/gamefixture.h"

#include "game/pace.h"

#include <algorithm>

namespace skyplink::test {
namespace {

// Types the keys once, then plays: holds the button with the pointer under
// the lowest live target, so that every pass fires at it.
// Between rounds it clicks `answer`, then presses a key on the end screen.
struct bot {
    // The keys a game reads before its first round: the digit sets the level and the space follows
    // it, all sent in one go.
    std::string keys;
    // Button bits for the prompt: 1 plays again, 2 declines.
    unsigned answer = 2;
    bool shoot = true;
    bool typed = false;
    // Negative until the last line of the end screen shows, then the machine time in microseconds
    // at which it was seen, so that the key comes 100 ms later.
    std::int64_t end_seen = -1;

    void operator()(bot_machine& b, pixola::host::inputsink& sink)
    {
        if (!typed) {
            for (char c : keys) {
                sink.key(std::string(1, c));
            }
            typed = true;
        }
        if (b.texts.size() == 0) {
            return;
        }
        const std::string& last = b.texts.back().text;
        if (last == "     project's repository") {
            if (end_seen < 0) {
                end_seen = b.nowus();
            }
            if (b.nowus() > end_seen + 100000 && end_seen != -2) {
                sink.key("a");
                end_seen = -2;
            }
            return;
        }
        // The status line is the last text during a round, but also just after it and while the
        // bonus counts up. The landed flag and a targetsleft below zero tell those cases apart.
        const bool between = last.rfind(" Level", 0) != 0 || play.landed != 0 || play.targetsleft < 0;
        if (between) {
            const bool prompt = last.rfind("Play again", 0) == 0;
            // The prompt gets a steady answer. Elsewhere the button changes every 40 ms, because a
            // wait for a press and a wait for a release must both come to an end.
            sink.mousebuttons(prompt ? answer : (b.nowus() / 40000) % 2 ? answer : 0u);
            return;
        }
        const target* low = nullptr;
        for (const target& t : play.targets) {
            // A larger top is further down the screen; of two at the same height the earlier slot
            // is kept.
            if (t.alive != 0 && (!low || t.top > low->top)) {
                low = &t;
            }
        }
        if (!low || !shoot) {
            return sink.mousebuttons(0);
        }
        // The pointer counts two steps to a column, so left 100 needs 200. With aimx on the
        // target's left edge the centre of the aim, hotspot columns further right, falls inside
        // it.
        sink.pointer(2 * low->left, 170);
        sink.mousebuttons(1);
    }
};

class wholegame : public game_test {};

TEST_F(wholegame, AimingAtEveryLiveTargetClearsTheRound)
{
    for (const char* level : {"1", "5", "0"}) {
        SetUp();
        m->player = bot{std::string(level) + " "};
        std::optional<int> status;
        // Stays -1 unless game_main returns, so the 0 expected below also proves that it did.
        int result = -1;
        status = run_bot([&] { result = game_main(); });
        EXPECT_FALSE(status.has_value()) << "level " << level;
        EXPECT_EQ(result, 0);
        const auto texts = m->texts_only();
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Bonus!!"), texts.end()) << "level " << level;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Got Ya!"), 0) << "level " << level;
        EXPECT_EQ(play.targetsleft, -1);
        // 33 targets at 20 points make 660; the bonus must bring the score above that.
        EXPECT_GT(play.score, 33 * 20);
    }
}

TEST_F(wholegame, PlayAgainStartsASecondRoundAtTheNewLevel)
{
    bot player{"1 "};
    player.answer = 1;
    // The bot is captured by reference, so the changed answer and the record of typed keys last
    // from one call to the next. Declining after the second "Bonus!!" is what ends the game.
    m->player = [&](bot_machine& b, pixola::host::inputsink& sink) {
        const auto texts = b.texts_only();
        if (std::count(texts.begin(), texts.end(), "Bonus!!") == 2) {
            player.answer = 2;
        }
        player(b, sink);
    };
    int result = -1;
    EXPECT_FALSE(run_bot([&] { result = game_main(); }).has_value());
    EXPECT_EQ(result, 0);
    const auto texts = m->texts_only();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), " Level  2  --   64 Shots -     0 Score"), 1);
    // Each round start chirps once per target, so two rounds give 2 * 33.
    EXPECT_EQ(m->count("T255L64CGB"), 66);
}

TEST_F(wholegame, NobodyShootingTheFirstTargetLandsAtTheLevelsPace)
{
    // Seconds from the first pass to the landing, at the fixed pass rate.
    struct row {
        const char* level;
        double atleast, atmost;
    };
    for (const row r : {row{"1", 14, 30}, row{"5", 5, 9.3}, row{"0", 3.7, 7.2}}) {
        SetUp();
        bot idle{std::string(r.level) + " "};
        idle.shoot = false;
        std::int64_t start = -1, landed = -1;
        m->player = [&](bot_machine& b, pixola::host::inputsink& sink) {
            // The 33rd chirp belongs to the last target placed, which makes this the start of the
            // fall.
            if (start < 0 && b.count("T255L64CGB") == 33) {
                start = b.nowus();
            }
            // Only the first sight of the flag counts; it may stay set for many later calls.
            if (landed < 0 && play.landed != 0) {
                landed = b.nowus();
            }
            idle(b, sink);
        };
        run_bot([] { game_main(); });
        ASSERT_GE(landed, 0);
        const double seconds = static_cast<double>(landed - start) / 1e6;
        std::printf("level %s: first landing after %.2f s at %d passes a second\n", r.level, seconds,
                    passes_per_second);
        EXPECT_GE(seconds, r.atleast);
        EXPECT_LE(seconds, r.atmost);
    }
}

} // namespace
} // namespace skyplink::test
