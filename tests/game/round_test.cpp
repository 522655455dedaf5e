// The round start: level parameters, counters, status line and placement.
#include "tests/game/gamefixture.h"

#include "platform/services/runtime.h"

#include <cstdlib>

namespace skyplink::test {
namespace {

class roundstarts : public game_test {};

TEST_F(roundstarts, LevelTableCountersStatusLineAndChirps)
{
    struct row {
        i16 level, blastframes, fallstep, deadslotstep;
        const char* status;
    };
    // Level 0 comes after 9 and is the fastest, with the largest fall step and the shortest
    // explosion.
    for (const row r : {row{1, 8, 1, 1, " Level  1  --   64 Shots -     0 Score"},
                        row{5, 5, 3, 1, " Level  5  --   64 Shots -     0 Score"},
                        row{6, 4, 3, 0, " Level  6  --   64 Shots -     0 Score"},
                        row{0, 1, 4, 0, " Level  0  --   64 Shots -     0 Score"}}) {
        // A fresh machine for each row, so that the chirps counted below belong to one round
        // start.
        SetUp();
        ready(mouse, r.level);
        // A score left from an earlier round, which roundstart must clear.
        play.score = 300;
        roundstart();
        EXPECT_EQ(play.blastframes, r.blastframes);
        EXPECT_EQ(play.fallstep, r.fallstep);
        EXPECT_EQ(play.deadslotstep, r.deadslotstep);
        EXPECT_EQ(play.shotsleft, 64);
        // One less than the 33 targets, as the counter reaches -1 when none is left.
        EXPECT_EQ(play.targetsleft, 32);
        EXPECT_EQ(play.score, 0);
        EXPECT_EQ(play.nextmove, 32);
        ASSERT_FALSE(m->texts.empty());
        EXPECT_EQ(m->texts.back().text, r.status);
        EXPECT_EQ(m->texts.back().row, 1);
        EXPECT_EQ(pixola::cursorrow(), 2); // the status line ends its line
        EXPECT_EQ(pixola::cursorcol(), 1);
        EXPECT_EQ(m->count("T255L64CGB"), 33);
    }
}

TEST_F(roundstarts, TargetsKeepTheirSpacingRangeAndKinds)
{
    for (i16 level : {i16{1}, i16{5}, i16{0}}) {
        for (double clock : {0.0, 1234.5, 40000.0}) {
            SetUp();
            ready(mouse, level);
            // The seed has to be set before roundstart places the targets; three seeds give each
            // level different layouts.
            pixola::seedrandom(clock);
            roundstart();
            // Target height, two fall steps and two spare rows: 20 at level 1, 24 at level 5 and
            // 26 at level 0.
            const int gap = 16 + 2 * play.fallstep + 2; // top edge to top edge
            for (std::size_t i = 0; i <= lasttarget; ++i) {
                const target& a = play.targets[i];
                EXPECT_GE(a.left, 10);
                EXPECT_LE(a.left, 303);
                EXPECT_GE(a.top, 8);
                EXPECT_LE(a.top, 96);
                // The kinds repeat after 16 slots, so slot 17 has kind 1.
                EXPECT_EQ(a.kind, static_cast<i16>(i & 15));
                EXPECT_EQ(a.alive, -1);
                for (std::size_t j = 0; j < i; ++j) {
                    const target& b = play.targets[j];
                    // Only targets that share or touch columns need the gap; those more than 16
                    // columns apart may stand at the same height.
                    if (std::abs(a.left - b.left) <= 16) {
                        EXPECT_GE(std::abs(a.top - b.top), gap) << "targets " << i << ", " << j;
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace skyplink::test
