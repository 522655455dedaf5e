#include "pixola/tools/designer.h"

#include "pixola/core/gfxstate.h"
#include "platform/services/files.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"
#include "tests/support/headless_fixture.h"
#include "tests/tools/basiccheck.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace pixola::test {
namespace {

namespace fs = std::filesystem;
using basic_check::form;

std::uint8_t* fb() { return machine::framebuffer(); }

// The program's picture under the designer: every pixel unlike its neighbours.
void draw_picture()
{
    for (int i = 0; i < machine::framebytes; ++i) {
        fb()[i] = static_cast<std::uint8_t>(i * 7 + i / 320);
    }
}

std::string read_file(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string expected(const std::string& name)
{
    return read_file(fs::path(PIXOLA_SOURCE_DIR) / "tests/tools/designer" / name);
}

// What the user does, as a script: each step has time to be seen.
class session {
public:
    session& step(const std::string& line)
    {
        s_ += line + "\nwait 20\n";
        return *this;
    }
    // In pieces the keyboard buffer can hold.
    session& type(std::string_view text)
    {
        for (std::size_t at = 0; at < text.size(); at += 10) {
            step("type " + std::string(text.substr(at, 10)));
        }
        return *this;
    }
    session& enter() { return step("key enter"); }
    session& buttons(int b) { return step("buttons " + std::to_string(b)); }
    session& move(int x, int y) { return step("mouse " + std::to_string(x) + " " + std::to_string(y)); }

    session& name(std::string_view n) { return type(n).enter(); }
    session& text(int x, int y, std::string_view typed)
    {
        move(x, y).buttons(1).buttons(0).type(typed);
        return enter();
    }
    // Drags the resize corner of the rubber band to (x, y).
    session& resize(int x, int y) { return buttons(2).move(x, y).buttons(0); }
    // Moves the rubber band's corner to (x, y) and accepts the box.
    session& accept(int x, int y) { return move(x, y).buttons(1).buttons(0); }
    session& region(int x, int y, std::string_view des)
    {
        accept(x, y).type(des);
        return enter();
    }
    // Both buttons end a stage.
    session& both() { return buttons(3).buttons(0); }
    // The last click, after which the designer returns.
    session& done() { return buttons(1).buttons(0); }

    const std::string& str() const { return s_; }

private:
    std::string s_;
};

class designtest : public ::testing::Test {
protected:
    designtest() : home_(fs::current_path())
    {
        dir_ = fs::temp_directory_path() / ("tools-designer-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        fs::current_path(dir_);
    }
    ~designtest() override
    {
        fs::current_path(home_);
        fs::remove_all(dir_);
    }

    // Runs the designer on the picture, called in write mode 5; the host's
    // quit status, if it ended the run.
    std::optional<int> design(const session& s)
    {
        machine_.reset(); // one machine at a time
        machine_ = std::make_unique<headless>(s.str());
        return machine_->run([this] {
            resetgfxstate();
            setgraphics();
            draw_picture();
            before_.assign(fb(), fb() + machine::framebytes);
            setwmode(5);
            designscreen(regions_);
            wmode_ = getwmode();
        });
    }

    std::vector<std::string> listing() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    int beeps() const { return static_cast<int>(machine_->events("beep").size()); }

    static std::string des(std::string_view text)
    {
        return std::string(text) + std::string(16 - text.size(), ' ');
    }
    static std::string des(const region& r) { return {r.des.begin(), r.des.end()}; }

    fs::path home_, dir_;
    std::unique_ptr<headless> machine_;
    std::vector<region> regions_;
    std::vector<std::uint8_t> before_;
    i16 wmode_ = -1; // after the designer
};

TEST_F(designtest, WritesTextsBoxesAndRegions)
{
    session s;
    s.name("SCREEN.BAS");
    s.text(75, 33, "Hello").text(0, 0, "").both();
    s.move(10, 20).resize(39, 59).accept(10, 20).accept(315, 195).both();
    s.region(100, 50, "Start button").move(200, 100).resize(229, 119).region(200, 100, "Quit").both();
    s.done();
    EXPECT_EQ(design(s), std::nullopt);

    const std::string file = read_file("SCREEN.BAS");
    EXPECT_EQ(file, expected("session.bas"));
    EXPECT_EQ(basic_check::check(file).fault, "");
    EXPECT_EQ(listing(), std::vector<std::string>{"SCREEN.BAS"});

    ASSERT_EQ(regions_.size(), 2u);
    const region& quit = regions_[1];
    EXPECT_EQ((std::vector<int>{quit.spare0, quit.index, quit.spare1, quit.spare2, quit.x0, quit.y0, quit.x1,
                                quit.y1}),
              (std::vector<int>{0, 1, 0, 0, 200, 100, 229, 119}));
    EXPECT_EQ(des(regions_[0]), des("Start button"));
    EXPECT_EQ(des(quit), des("Quit"));

    const auto texts = machine_->texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Filename.Ext:"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Description:"), texts.end());
    EXPECT_EQ(beeps(), 0);
    EXPECT_TRUE(machine_->events("tone").empty()) << "no error tones";
    EXPECT_EQ(std::count(fb(), fb() + machine::framebytes, 0), machine::framebytes)
        << "the screen is cleared";
    EXPECT_EQ(wmode_, 0) << "as dragbox leaves it";
}

// The middle button ends the text stage silently and the other two with a beep.
TEST_F(designtest, NoRegionsGiveOneBlankRecord)
{
    session s;
    s.name("EMPTY.BAS").buttons(4).buttons(0).buttons(4).buttons(0).buttons(4).buttons(0).done();
    EXPECT_EQ(design(s), std::nullopt);

    const std::string file = read_file("EMPTY.BAS");
    EXPECT_EQ(file, expected("empty.bas"));
    const auto v = basic_check::check(file);
    ASSERT_EQ(v.fault, "");
    EXPECT_EQ(v.lines[2].numbers, std::vector<int>{-1});
    EXPECT_EQ(file.find('\0'), std::string::npos);

    ASSERT_EQ(regions_.size(), 1u);
    const region zero{};
    EXPECT_EQ(std::memcmp(&regions_[0], &zero, sizeof zero), 0);
    EXPECT_EQ(beeps(), 2);
}

TEST_F(designtest, HundredAndFirstRegionEndsTheStage)
{
    session s;
    s.name("LIMIT.BAS").both().both();
    for (int k = 0; k <= 100; ++k) {
        s.region(k % 10 * 30, k / 10 * 16, "Region " + std::to_string(k));
    }
    // No click ends the region stage: the next one is the last click.
    s.done();
    EXPECT_EQ(design(s), std::nullopt);

    const std::string file = read_file("LIMIT.BAS");
    EXPECT_EQ(file, expected("limit.bas"));
    EXPECT_EQ(basic_check::check(file).fault, "");
    ASSERT_EQ(regions_.size(), 101u);
    EXPECT_EQ(regions_[100].index, 100);
    EXPECT_EQ(des(regions_[100]), des("Region 100"));
}

TEST_F(designtest, DoubleQuotesCannotEndTheLiteral)
{
    const std::string typed = "a\":SHELL \"del *.*";
    session s;
    s.name("QUOTE.BAS").text(8, 8, typed).both().both().region(40, 40, "say \"hi\"").both().done();
    EXPECT_EQ(design(s), std::nullopt);

    const std::string file = read_file("QUOTE.BAS");
    EXPECT_EQ(file, expected("quote.bas"));
    const auto v = basic_check::check(file);
    ASSERT_EQ(v.fault, "");
    ASSERT_EQ(v.lines[2].what, form::text);
    EXPECT_EQ(v.lines[2].strings, std::vector<std::string>{typed}) << "one string, as typed";
    ASSERT_EQ(v.lines.back().what, form::region);
    EXPECT_EQ(v.lines.back().strings, std::vector<std::string>{des("say \"hi\"")});
}

TEST_F(designtest, BlankFileNameWritesNothing)
{
    const struct {
        const char* name;
        const char* keys;
    } rows[] = {
        {"left blank", "key enter\n"},
        {"blanked with the editor", "type AB\nwait 20\nkey ctrl+left\nwait 20\nkey enter\n"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        regions_.assign(3, region{});
        regions_[2].index = 42;
        session s;
        s.step(r.keys);
        // Returning by itself, with no click: nothing waits for the mouse.
        EXPECT_EQ(design(s), std::nullopt);
        EXPECT_TRUE(listing().empty());
        ASSERT_EQ(regions_.size(), 3u);
        EXPECT_EQ(regions_[2].index, 42);
        EXPECT_TRUE(std::equal(before_.begin(), before_.end(), fb())) << "the bottom row is put back";
        EXPECT_EQ(wmode_, 5) << "no box was dragged";
    }
}

TEST_F(designtest, EscOrRightClickOnTheNameStillOpensTheFile)
{
    // The right button, still down when the text stage begins, ends it too.
    const struct {
        const char* name;
        const char* end;
        int stages_left;
    } rows[] = {
        {"ESC.BAS", "key esc", 3},
        {"RIGHT.BAS", "buttons 2", 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        session s;
        s.type(r.name).step(r.end).buttons(0);
        for (int k = 0; k < r.stages_left; ++k) {
            s.both();
        }
        s.done();
        EXPECT_EQ(design(s), std::nullopt);
        EXPECT_EQ(read_file(r.name), expected("empty.bas"));
    }
}

// The left click that follows places a box: the text stage is over.
TEST_F(designtest, RightButtonHeldAtTheTextStageBeepsOnceAndEndsIt)
{
    session s;
    s.type("HELD.BAS").step("key enter\nbuttons 2").buttons(0).accept(75, 33).both().both().done();
    EXPECT_EQ(design(s), std::nullopt);
    EXPECT_EQ(read_file("HELD.BAS"), expected("rightheld.bas"));
    EXPECT_EQ(beeps(), 1);
}

// While its description is typed, an accepted region shows its outline
// exclusive-ored with the mark colour; rectangle draws each corner twice,
// which leaves the corners as they were.
TEST_F(designtest, AcceptedRegionIsOutlinedWhileTheStageRuns)
{
    session s;
    s.name("MARK.BAS").both().both().move(100, 50).resize(119, 59).accept(100, 50);
    s.step("shot mark.bin").type("Mark").enter().both().done();
    EXPECT_EQ(design(s), std::nullopt);

    const std::string shot = read_file("mark.bin");
    ASSERT_GE(shot.size(), static_cast<std::size_t>(machine::framebytes));
    for (int y = 40; y < 70; ++y) {
        for (int x = 90; x < 130; ++x) {
            const bool edge = (x == 100 || x == 119) != (y == 50 || y == 59);
            const bool onoutline = edge && x >= 100 && x <= 119 && y >= 50 && y <= 59;
            const auto i = static_cast<std::size_t>(320 * y + x);
            ASSERT_EQ(static_cast<std::uint8_t>(shot[i]), onoutline ? before_[i] ^ 15 : before_[i])
                << x << "," << y;
        }
    }
    EXPECT_TRUE(machine_->events("tone").empty()) << "no error tones";
}

// In a child process: runs the session with room for only `limit` bytes in
// any file and ends with 3 when the designer failed and left no temporary file.
[[noreturn]] void design_on_full_disk(const session& s, rlim_t limit)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit room{limit, limit};
    setrlimit(RLIMIT_FSIZE, &room);
    headless machine(s.str());
    std::vector<region> regions;
    try {
        machine.run([&regions] {
            setgraphics();
            designscreen(regions);
        });
    } catch (const fileerror&) {
        std::_Exit(fs::exists("OLD.BAS.$$$") ? 4 : 3);
    }
    std::_Exit(0);
}

TEST_F(designtest, FailedWriteKeepsTheOldFile)
{
    const std::string old = "old\r\n";
    std::ofstream("OLD.BAS", std::ios::binary) << old;

    // The host ends the run half-way through the regions.
    session quit;
    quit.name("OLD.BAS").both().both().region(10, 10, "gone").step("end");
    EXPECT_EQ(design(quit), 0);
    EXPECT_EQ(read_file("OLD.BAS"), old);
    EXPECT_EQ(listing(), std::vector<std::string>{"OLD.BAS"});

    // The disk fills up.
    session full;
    full.name("OLD.BAS").both().both();
    for (int k = 0; k < 40; ++k) {
        full.region(k % 10 * 30, k / 10 * 16, "filling the disk");
    }
    full.both().done();
    EXPECT_EXIT(design_on_full_disk(full, 1000), testing::ExitedWithCode(3), "");
    EXPECT_EQ(read_file("OLD.BAS"), old);
    EXPECT_EQ(listing(), std::vector<std::string>{"OLD.BAS"});

    // The finished file cannot take the place of a folder of that name.
    fs::create_directory("DIR.BAS");
    session folder;
    folder.name("DIR.BAS").both().both().both().done();
    EXPECT_THROW(design(folder), fileerror);
    EXPECT_TRUE(fs::is_directory("DIR.BAS"));
    EXPECT_EQ(listing(), (std::vector<std::string>{"DIR.BAS", "OLD.BAS"}));
}

} // namespace
} // namespace pixola::test
