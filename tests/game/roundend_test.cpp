// The three outcomes of a round, the level changes and the prompt.
#include "tests/game/gamefixture.h"

#include "pixola/devices/palette.h"
#include "platform/services/runtime.h"

#include <algorithm>

namespace skyplink::test {
namespace {

class roundends : public game_test {
protected:
    // A round whose first n targets are still up, ended as given.
    void end_with(i16 level, int up, const std::string& key, i16 landed)
    {
        ready(mouse, level);
        roundstart();
        place_crosshair();
        for (int i = up; i <= lasttarget; ++i) {
            play.targets[static_cast<std::size_t>(i)].alive = 0;
        }
        play.targetsleft = static_cast<i16>(up - 1);
        play.last_key = key;
        play.landed = landed;
    }
    std::size_t first_text(std::string_view text) const
    {
        auto it =
            std::find_if(m->texts.begin(), m->texts.end(), [&](const textline& t) { return t.text == text; });
        return static_cast<std::size_t>(it - m->texts.begin());
    }
};

TEST_F(roundends, EscErasesEveryTargetAndKeepsScoreAndLevel)
{
    end_with(5, 33, "\x1b", 0);
    play.score = 60;
    // The sky as the prompt finds it: rows 8 to 159 as painted, no target.
    std::vector<std::uint8_t> sky;
    m->player = [&](bot_machine& b, pixola::host::inputsink& sink) {
        const bool prompt = b.texts.back().text.rfind("Play again", 0) == 0;
        if (prompt && sky.empty()) {
            sky = screen();
        }
        sink.mousebuttons(prompt ? 1u : (b.nowus() / 40000) % 2);
    };
    EXPECT_TRUE(roundend());
    EXPECT_NE(first_text("Esc hit.  Game aborted!"), m->texts.size());
    EXPECT_EQ(play.score, 60);
    EXPECT_EQ(game.level, 5);
    ASSERT_FALSE(sky.empty());
    for (int y = 8; y < 160; ++y) {
        for (int x = 0; x < 320; ++x) {
            const int i = 320 * (y - 8) + x;
            const auto painted = static_cast<std::uint16_t>(art.scene[static_cast<std::size_t>(2 + i / 2)]);
            ASSERT_EQ(sky[static_cast<std::size_t>(320 * y + x)], i % 2 ? painted >> 8 : painted & 255)
                << "at " << x << ", " << y;
        }
    }
}

TEST_F(roundends, ALandingSweepsChirpsPerTargetAndNeverScoresBelowZero)
{
    end_with(5, 10, "", -1);
    play.score = 100;
    answer_prompt(2);
    const auto tones = m->tones.size();
    const int chirps = m->count("T255L64CG");
    EXPECT_FALSE(roundend());
    EXPECT_NE(first_text("Got Ya!"), m->texts.size());
    std::vector<int> sweep;
    for (std::size_t i = tones; i < tones + 11 && i < m->tones.size(); ++i) {
        sweep.push_back(m->tones[i].first);
    }
    EXPECT_EQ(sweep, (std::vector<int>{200, 185, 170, 155, 140, 125, 110, 95, 80, 65, 50}));
    EXPECT_EQ(m->count("T255L64CG") - chirps, 10);
    EXPECT_EQ(play.score, 0);
    EXPECT_EQ(m->texts[first_text("Got Ya!") + 5].text, " Level  5  --   64 Shots -     0 Score");
    EXPECT_EQ(game.level, 4);
}

TEST_F(roundends, LevelChanges)
{
    struct row {
        i16 level;
        i16 landed;
        i16 shotsleft;
        i16 after;
    };
    for (const row r :
         {row{0, -1, 64, 9}, row{1, -1, 64, 1}, row{5, -1, 64, 4}, row{9, -1, 64, 8}, row{1, 0, 29, 2},
          row{5, 0, 29, 6}, row{9, 0, 31, 0}, row{0, 0, 64, 0}, row{5, 0, 28, 5}}) {
        SetUp();
        end_with(r.level, r.landed ? 3 : 0, "", r.landed);
        play.shotsleft = r.shotsleft;
        answer_prompt(2);
        roundend();
        EXPECT_EQ(game.level, r.after)
            << "level " << r.level << " landed " << r.landed << " shots " << r.shotsleft;
    }
}

TEST_F(roundends, AllDownCountsTheBonusUpVisibly)
{
    struct row {
        i16 shotsleft, score;
    };
    for (const row r : {row{31, 660 + 640}, row{28, 660 + 580}, row{0, 660 + 20}}) {
        SetUp();
        end_with(5, 0, "", 0);
        play.score = 660;
        play.shotsleft = r.shotsleft;
        answer_prompt(2);
        // When each text line first showed to the machine.
        std::vector<std::int64_t> shownat;
        m->player = [&shownat, prompt = m->player](bot_machine& b, pixola::host::inputsink& sink) {
            shownat.resize(b.texts.size(), b.nowus());
            prompt(b, sink);
        };
        roundend();
        EXPECT_EQ(play.score, r.score);
        EXPECT_EQ(play.shotsleft, r.shotsleft);
        // Each step of the count shows for 40 ms with a short tick.
        const int ticks = static_cast<int>(
            std::count_if(m->tones.begin(), m->tones.end(), [](const auto& t) { return t.first == 1800; }));
        EXPECT_EQ(ticks, r.shotsleft + 1);
        const std::size_t bonus = first_text("Bonus!!");
        ASSERT_LT(bonus, m->texts.size());
        // Once before the count, then once per step of 20.
        EXPECT_EQ(m->texts[bonus + 1].text.substr(27), "  660 Score");
        EXPECT_EQ(m->texts[bonus + 2].text.substr(27), "  680 Score");
        ASSERT_GT(shownat.size(), bonus + 3);
        // The last step stays up at least that long; after it the click
        // that goes on decides when the next line comes.
        EXPECT_GE(shownat[bonus + 3] - shownat[bonus + 2], 39000);
        if (r.shotsleft > 0) {
            EXPECT_LE(shownat[bonus + 3] - shownat[bonus + 2], 60000);
        }
        EXPECT_EQ(m->beeps, 2 + 1); // around "Bonus!!", and the answer
    }
}

TEST_F(roundends, BothMouseButtonsOrTheMiddleOneDoNotAnswer)
{
    end_with(5, 33, "\x1b", 0);
    std::int64_t answered = 0;
    m->player = [&](bot_machine& b, pixola::host::inputsink& sink) {
        const bool prompt = b.texts.back().text.rfind("Play again", 0) == 0;
        if (!prompt) {
            sink.mousebuttons((b.nowus() / 40000) % 2);
            return;
        }
        if (answered == 0) {
            answered = b.nowus() + 2'000'000;
        }
        const std::int64_t left = answered - b.nowus();
        sink.mousebuttons(left > 1'000'000 ? 3u : left > 0 ? 4u : 2u);
    };
    EXPECT_FALSE(roundend());
    EXPECT_EQ(m->texts.back().text, "Play again (L=Y,R=N)");
    EXPECT_GE(m->nowus(), answered);
}

TEST_F(roundends, JoystickPromptTakesAorB)
{
    struct row {
        unsigned buttons;
        bool again;
    };
    for (const row r : {row{1, true}, row{2, false}, row{3, true}}) {
        SetUp();
        end_with(5, 33, "\x1b", 0);
        game.device = joystick;
        answer_prompt(r.buttons);
        EXPECT_EQ(roundend(), r.again) << "buttons " << r.buttons;
        EXPECT_EQ(m->texts.back().text, "Play again (A=Y,B=N)");
    }
}

// The end screen's text is in the display's own colours: the colour table
// the game found at start-up (register 0 made black first) comes back over
// the picture's.
TEST_F(roundends, TheEndScreenPutsTheStartUpColourTableBack)
{
    ASSERT_TRUE(pixola::setgraphics());
    game.device = mouse;
    ASSERT_TRUE(mouse_setup());
    pixola::palstring startup(768, '\0');
    for (std::size_t i = 0; i < startup.size(); ++i) {
        startup[i] = static_cast<char>((i * 5 + 1) % 64);
    }
    pixola::setpal(startup);
    prepare();
    pixola::palstring shown(768, '\0');
    pixola::getpal(shown);
    ASSERT_NE(shown, startup) << "the picture brings its own colours";

    // One key, once the last line shows and the keys waiting were let go.
    std::int64_t shownat = -1;
    m->player = [&shownat](bot_machine& b, pixola::host::inputsink& sink) {
        if (shownat == -2 || b.texts.empty() || b.texts.back().text != "     project's repository") {
            return;
        }
        if (shownat < 0) {
            shownat = b.nowus();
        } else if (b.nowus() > shownat + 100000) {
            sink.key("x");
            shownat = -2;
        }
    };
    endscreen();
    pixola::getpal(shown);
    pixola::palstring expected = startup;
    expected[0] = expected[1] = expected[2] = '\0';
    EXPECT_EQ(shown, expected);
}

} // namespace
} // namespace skyplink::test
