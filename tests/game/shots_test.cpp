// Picking the target a shot hits, the beam, the explosion and the mover.
#include "tests/game/gamefixture.h"

#include "pixola/core/gfxstate.h"
#include "pixola/core/image.h"
#include "platform/services/runtime.h"

namespace skyplink::test {
namespace {

class shots : public game_test {};

TEST_F(shots, CentreStrictlyInsideHitsAndEdgeColumnsMiss)
{
    ready();
    struct row {
        i16 centre;
        i16 hit;
    };
    // The target spans columns 100..116 (left 100, right 116).
    for (const row r : {row{100, -1}, row{101, 0}, row{108, 0}, row{115, 0}, row{116, -1}}) {
        only_targets({{100, 40}});
        aim.aimcentre = r.centre;
        picktarget();
        EXPECT_EQ(shot.hitindex, r.hit) << "centre " << r.centre;
        EXPECT_EQ(shot.hitflag, r.hit == -1 ? 0 : 1);
        // On a miss the beam runs up to the top of the field, on a hit only to the target's top
        // row.
        EXPECT_EQ(shot.beamtop, r.hit == -1 ? fieldtop : 40);
    }
}

TEST_F(shots, OfTwoInTheLineOfFireTheLowerIsHit)
{
    ready();
    // The targets span columns 100 to 116 and 104 to 120, so a centre of 110 is inside both. The
    // one with top 70 is the lower.
    only_targets({{100, 70}, {104, 20}});
    aim.aimcentre = 110;
    picktarget();
    EXPECT_EQ(shot.hitindex, 0);
    EXPECT_EQ(shot.beamtop, 70);
    // The same two places in swapped slots: the height must decide, not the order of the slots.
    only_targets({{104, 20}, {100, 70}});
    picktarget();
    EXPECT_EQ(shot.hitindex, 1);
}

TEST_F(shots, TheBeamLeavesTheScreenAsItWasAndSoundsOnce)
{
    ready();
    only_targets({{100, 70}});
    aim.aimx = 92;
    aim.aimy = 170;
    aim.aimcentre = 100;
    const auto before = screen();
    fireshot();
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(m->count("T255L64CG"), 1);
    // The write mode outlives the call, so it must be back at 0 for whatever is drawn next.
    EXPECT_EQ(pixola::getwmode(), 0);
}

TEST_F(shots, AMissCostsAShotAndScoresNothing)
{
    ready();
    roundstart();
    place_crosshair();
    only_targets({{200, 40}});
    m->player = [](bot_machine&, pixola::host::inputsink& sink) {
        // The aim is at column 20, far from the target at 200, so the shot has nothing to hit.
        sink.pointer(2 * 20, 170);
        sink.mousebuttons(1);
    };
    round_pass();
    EXPECT_EQ(play.shotsleft, 63);
    EXPECT_EQ(play.score, 0);
    EXPECT_EQ(play.targets[0].alive, -1);
    EXPECT_EQ(m->texts.back().text, " Level  5  --   63 Shots -     0 Score");
}

TEST_F(shots, TheLastShotFiresAndALandingPassFiresNone)
{
    struct row {
        i16 shotsleft;
        i16 top; // of the only target, which this pass moves
        i16 shots_after;
        int beams;
    };
    // The first row spends the last shot and the second has none to spend. In the third the fall
    // step of 3 at level 5 takes the target from 142 to 145, past row 144, and the landing ends
    // the pass before the held button can fire.
    for (const row r : {row{1, 40, 0, 1}, row{0, 40, 0, 0}, row{5, 142, 5, 0}}) {
        SetUp();
        ready();
        roundstart();
        place_crosshair();
        only_targets({{200, r.top}});
        // only_targets leaves the mover at the last slot, which is dead. At level 5 that slot
        // would use up the move and the target would not fall in this pass.
        play.nextmove = 0;
        play.shotsleft = r.shotsleft;
        m->player = [](bot_machine&, pixola::host::inputsink& sink) {
            sink.pointer(2 * 20, 170);
            sink.mousebuttons(1);
        };
        const int beams = m->count("T255L64CG");
        round_pass();
        EXPECT_EQ(play.shotsleft, r.shots_after) << "shots " << r.shotsleft << " top " << r.top;
        EXPECT_EQ(m->count("T255L64CG") - beams, r.beams) << "shots " << r.shotsleft << " top " << r.top;
    }
}

TEST_F(shots, AHitExplodesScoresAndCountsTheTargetDown)
{
    // With the last target down the explosion still shows every frame.
    for (const bool last : {false, true}) {
        SetUp();
        // Level 1 has the longest explosion, eight frames, which leaves the most to check.
        ready(mouse, 1);
        roundstart();
        if (last) {
            only_targets({{100, 40}});
        } else {
            only_targets({{100, 40}, {200, 40}});
        }
        aim.aimcentre = 108;
        // explode takes no argument: picktarget has to record the hit target first.
        picktarget();
        const auto before = screen();
        const auto tones = m->tones.size();
        explode();
        EXPECT_EQ(play.targets[0].alive, 0);
        // The counter goes from 1 to 0 with a second target standing, and from 0 to -1 with none.
        EXPECT_EQ(play.targetsleft, last ? -1 : 0);
        EXPECT_EQ(play.score, 20);
        // One tone is played for each frame, so the number of tones shows that no frame was left
        // out.
        ASSERT_EQ(m->tones.size() - tones, 8u); // blastframes at level 1
        for (std::size_t i = tones; i < m->tones.size(); ++i) {
            EXPECT_GE(m->tones[i].first, 40);
            EXPECT_LE(m->tones[i].first, 80);
            EXPECT_EQ(m->tones[i].second, 1);
        }
        // With another target alive the screen may change elsewhere too, so the exact comparison
        // is made only for the last one.
        if (!last) {
            continue;
        }
        // Nothing else moved, and the explosion went with the target.
        std::vector<std::uint8_t> expected = before;
        for (i16 y = 0; y < 16; ++y) {
            for (i16 x = 0; x < 16; ++x) {
                // The frame buffer has 320 bytes to a row, so the target's top left corner is at
                // 320 * 40 + 100 = 12900. Its 16 by 16 box must hold the saved background again.
                expected[static_cast<std::size_t>(320 * (40 + y) + 100 + x)] =
                    static_cast<std::uint8_t>(pixola::getimgpixel(x, y, art.targetback[0].view()));
            }
        }
        EXPECT_EQ(screen(), expected);
    }
}

TEST_F(shots, TheMoverVisitsSlotsDownwardsAndDeadSlotsCostAMoveAtLowLevels)
{
    ready();
    struct row {
        i16 deadslotstep;
        i16 moved_top; // of target 0 after one call, from slot 32 (dead)
    };
    // With a step of 1 the dead slot 32 uses up the call and target 0 stays at 40. With 0 the
    // mover passes over all the dead slots in the same call, reaches slot 0 and moves it to 40 + 3
    // = 43.
    for (const row r : {row{1, 40}, row{0, 43}}) {
        only_targets({{100, 40}});
        play.fallstep = 3;
        play.deadslotstep = r.deadslotstep;
        advancetarget();
        EXPECT_EQ(play.targets[0].top, r.moved_top) << "deadslotstep " << r.deadslotstep;
    }
}

TEST_F(shots, ATargetPastTheGroundLandsAt144)
{
    ready();
    only_targets({{100, 142}});
    play.nextmove = 0;
    // 142 + 4 = 146 would be past the ground, so the top is held at 144 and the landing is
    // flagged.
    play.fallstep = 4;
    advancetarget();
    EXPECT_EQ(play.targets[0].top, 144);
    EXPECT_EQ(play.landed, -1);
    EXPECT_EQ(play.targets[0].bottom, 158); // keeps its placement value
    // After slot 0 the mover starts again from the last slot.
    EXPECT_EQ(play.nextmove, lasttarget);
}

} // namespace
} // namespace skyplink::test
