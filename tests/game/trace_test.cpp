// The program end to end on the headless backend: the options keys, the
// mouse failure, the round start and the end screen, read from the trace.
#include "tests/game/trace.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace skyplink::test {
namespace {

// Esc ends the round; B or the right button declines; a key ends the game.
std::string finish(bool stick)
{
    // Button value 2 is the mouse's right button.
    const std::string press = stick ? "joybuttons 0 1\n" : "buttons 2\n";
    const std::string release = stick ? "joybuttons 0 0\n" : "buttons 0\n";
    return "wait 3000\nkey esc\nwait 500\n" + press + "wait 100\n" + release + "wait 100\n" + press +
           "wait 100\n" + release + "wait 300\nkey a\n";
}

std::vector<int> tone_hz(const run& r)
{
    std::vector<int> out;
    for (const event& e : r.all("tone")) {
        out.push_back(std::stoi(e.at("hz")));
    }
    return out;
}

TEST(options, KeysToneAndChooseLevelAndDevice)
{
    // Ten tones falling by 6 Hz, from 100 to 46, mark a refused key.
    const std::vector<int> buzz{100, 94, 88, 82, 76, 70, 64, 58, 52, 46};
    struct row {
        const char* keys;
        int level;
        bool stick;
        std::vector<int> tones;
    };
    // A key that arrives as two codes, both refused, buzzes twice in a row.
    std::vector<int> twobuzz = buzz;
    twobuzz.insert(twobuzz.end(), buzz.begin(), buzz.end());
    // An accepted key sounds one 1200 Hz tone. A later digit replaces an earlier one, so 0 and
    // then 3 leaves level 3, and the device letters count in either case. With nothing chosen, or
    // only refused keys, level 5 and the mouse stand.
    const row rows[] = {
        {"", 5, false, {}},
        {"key 7\n", 7, false, {1200}},
        {"key 0\nkey 3\n", 3, false, {1200, 1200}},
        {"key 0\n", 0, false, {1200}},
        {"key j\nkey M\n", 5, false, {1200, 1200}},
        {"key J\n", 5, true, {1200}},
        {"key x\n", 5, false, buzz},
        {"key left\n", 5, false, twobuzz}, // code 0, then the scan code 75 ("K")
    };
    for (const row& r : rows) {
        const run result = run_skyplink(std::string(r.keys) + "key space\n" + finish(r.stick));
        std::vector<int> expected = r.tones;
        // The space that leaves the options sounds one more accepted tone.
        expected.push_back(1200);
        std::vector<int> tones = tone_hz(result);
        // Tones from the round itself are cut off. The min keeps a list that is too short as it
        // is, where a plain resize would pad it with zeros.
        tones.resize(std::min(tones.size(), expected.size()));
        EXPECT_EQ(tones, expected) << r.keys;
        const auto texts = result.texts();
        const std::string status = " Level  " + std::to_string(r.level) + "  --   64 Shots -     0 Score";
        ASSERT_FALSE(texts.empty()) << r.keys;
        // The status line must be the very first text event, so any text printed through the
        // console during the options would fail here.
        EXPECT_EQ(texts.front(), status) << r.keys;
        EXPECT_NE(
            std::find(texts.begin(), texts.end(), r.stick ? "Play again (A=Y,B=N)" : "Play again (L=Y,R=N)"),
            texts.end())
            << r.keys;
        // Declining another game is a normal end, hence status 0.
        EXPECT_EQ(result.status, 0) << r.keys;
    }
}

TEST(roundstart, ThirtyThreeChirpsAfterTheStatusLine)
{
    const run result = run_skyplink("key space\n" + finish(false));
    int chirps = 0;
    bool statusfirst = false;
    for (const event& e : result.events) {
        // Each text before the first chirp overwrites the flag, so it ends up describing the last
        // one printed before the chirps begin.
        if (e.at("ev") == "text" && chirps == 0) {
            statusfirst = e.at("text") == " Level  5  --   64 Shots -     0 Score" && e.at("row") == "1";
        }
        if (e.at("ev") == "notes" && e.at("s") == "T255L64CGB") {
            ++chirps;
        }
    }
    EXPECT_TRUE(statusfirst);
    EXPECT_EQ(chirps, 33);
}

TEST(startup, MouseAndDisplayFailuresEndWithStatusOne)
{
    // The mouse is the device unless J is pressed, so a bare space is enough to run into the
    // missing driver.
    const run nomouse = run_skyplink("key space\n", "--no-mouse");
    EXPECT_EQ(nomouse.texts(), (std::vector<std::string>{" SKYPLINK cannot initialize mouse.",
                                                         " Please install mouse driver and re-execute."}));
    ASSERT_EQ(nomouse.all("text").size(), 2u);
    EXPECT_EQ(nomouse.all("text")[0].at("row"), "1");
    EXPECT_EQ(nomouse.all("text")[1].at("row"), "2");
    EXPECT_EQ(nomouse.status, 1);

    // The script is empty: the display failure has to end the program without a single key.
    const run nodisplay = run_skyplink("", "--no-display");
    EXPECT_EQ(nodisplay.texts(), (std::vector<std::string>{" SKYPLINK requires MCGA/VGA color graphics."}));
    EXPECT_EQ(nodisplay.status, 1);

    // The joystick is never checked.
    const run stick = run_skyplink("key j\nkey space\n" + finish(true), "--no-mouse");
    EXPECT_EQ(stick.status, 0);
}

TEST(endscreen, TwentyThreeLinesInTheirColoursThenAKeyEndsWithZero)
{
    const run result = run_skyplink("key space\n" + finish(false));
    std::vector<event> lines;
    for (const event& e : result.all("text")) {
        // Leaves out row 1, where the status line stands, and whatever is printed in colour 15;
        // what remains is the end screen's own text.
        if (std::stoi(e.at("row")) >= 2 && e.at("colour") != "15") {
            lines.push_back(e);
        }
    }
    // Row 1 holds the empty line, which prints nothing.
    ASSERT_EQ(lines.size(), 22u);
    std::string seen;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Each printed line takes the next row, so the 22 lines fill rows 2 to 23 without a gap.
        EXPECT_EQ(lines[i].at("row"), std::to_string(i + 2));
        seen += lines[i].at("colour");
    }
    // The colours are joined without separators: nine lines in 2, two in 10 (read as "1010"),
    // three in 2 and eight in 6, together 9 + 2 + 3 + 8 = 22.
    EXPECT_EQ(seen, "222222222"
                    "1010"
                    "222"
                    "66666666");
    EXPECT_EQ(lines[0].at("text"), "             Skyplink ");
    EXPECT_EQ(lines[5].at("text"), " Thank's for playing:    Skyplink!");
    EXPECT_EQ(lines[8].at("text"), " /\\/\\/\\/\\/\\/\\/\\/\\/\\-/\\/\\/\\/\\/\\/\\/\\/\\/\\");
    EXPECT_EQ(lines[9].at("text"), " PIXOLA: A 256 COLOR GRAPHICS LIBRARY");
    // The exit event closes the trace, so nothing may be printed or sounded after it.
    EXPECT_EQ(result.events.back().at("ev"), "exit");
    EXPECT_EQ(result.status, 0);
}

} // namespace
} // namespace skyplink::test
