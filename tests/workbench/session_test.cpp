// Whole runs of the workbench on the headless machine: files that are not
// pictures, saves that fail, the undo history, the questions and the help.
#include "apps/workbench/commands.h"
#include "apps/workbench/session.h"

#include "pixola/pixola.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"
#include "tests/support/headless_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using pixola::machine::framebuffer;

// Each test in a folder of its own, made the current one.
class Workbench : public ::testing::Test {
protected:
    // The process id and the test's name keep runs apart, and leftovers of an earlier run are
    // removed first. The old current folder is noted before the change, because the tests use
    // relative names such as pic.pcx and TearDown has to find its way back.
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("workbench-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        back_ = fs::current_path();
        fs::current_path(dir_);
    }
    // Leaves the folder before deleting it, so that the process does not stand in a removed
    // directory when the next test asks for the current path.
    void TearDown() override
    {
        fs::current_path(back_);
        fs::remove_all(dir_);
    }

    // Runs the workbench on file with the script; its status.
    std::optional<int> run(const std::string& script, const std::string& file)
    {
        machine_.emplace(script);
        int status = -1;
        auto quit = machine_->run([&] { status = workbench::run(file); });
        return quit ? quit : std::optional<int>(status);
    }
    bool said(const std::string& text) const
    {
        const auto t = machine_->texts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    // Whether the picture above the bar is all colour 0.
    static bool blank_canvas()
    {
        return std::all_of(framebuffer(), framebuffer() + 320 * 192, [](auto p) { return p == 0; });
    }
    static std::string bytes(const fs::path& p)
    {
        std::ifstream f(p, std::ios::binary);
        std::ostringstream all;
        all << f.rdbuf();
        return all.str();
    }

    std::optional<pixola::test::headless> machine_;
    fs::path dir_, back_;
};

// A box placed at (x0, y0) with the box tool, sized with the right button
// to (x1, y1) and drawn with a left click; both buttons end the tool.
std::string box(int x0, int y0, int x1, int y1)
{
    const auto at = [](int x, int y) {
        return "mouse " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\n";
    };
    // The buttons number is the state held from then on: 2 is right, 1 is left, 3 is both and 0
    // lets go. The right button must be down before the second move, or the box would not be sized
    // by it.
    return "wait 20\nkey b\nwait 20\n" + at(x0, y0) + "buttons 2\nwait 20\n" + at(x1, y1) +
           "buttons 0\nwait 20\nbuttons 1\nwait 20\nbuttons 0\nwait 20\nbuttons 3\nwait 20\nbuttons 0\nwait "
           "20\n";
}

TEST_F(Workbench, AMissingPictureIsNamedAndTheCanvasIsEmpty)
{
    EXPECT_EQ(run("wait 100\nkey esc\nwait 100\n", "missing.pcx"), 0);
    EXPECT_TRUE(said("New picture missing.pcx"));
    EXPECT_TRUE(blank_canvas());
    EXPECT_FALSE(fs::exists("missing.pcx"));
}

TEST_F(Workbench, AFileThatIsNoPictureIsNamedAndLeftAlone)
{
    const std::string junk(2000, '\x0A');
    for (const std::string& content : {junk, std::string("short"), std::string()}) {
        std::ofstream("bad.pcx", std::ios::binary) << content;
        EXPECT_EQ(run("wait 100\nkey esc\nwait 100\n", "bad.pcx"), 0);
        EXPECT_TRUE(said("Not a PCX picture: bad.pcx"));
        EXPECT_TRUE(blank_canvas());
        EXPECT_EQ(bytes("bad.pcx"), content);
    }
}

TEST_F(Workbench, ASaveThatFailsSaysSoAndKeepsThePicture)
{
    std::ofstream("plain.txt") << "a file, not a folder";
    const auto status = run(box(10, 10, 60, 50) + "key ctrl+s\nwait 100\nkey esc\nwait 50\nkey y\nwait 50\n",
                            "plain.txt/pic.pcx");
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(said("Cannot save .../pic.pcx: no such folder"));
    EXPECT_TRUE(said("Unsaved changes. Quit anyway? (Y/N)"));
    EXPECT_EQ(framebuffer()[320 * 30 + 30], 15);
    EXPECT_EQ(framebuffer()[320 * 100 + 100], 0);
}

TEST_F(Workbench, ASavedPictureLoadsBackTheSame)
{
    ASSERT_EQ(run(box(10, 10, 60, 50) + "key ctrl+s\nwait 100\nkey esc\nwait 50\n", "pic.pcx"), 0);
    EXPECT_TRUE(said("Saved pic.pcx"));
    // A copy is needed, since the second run draws into the same framebuffer.
    const std::string saved(reinterpret_cast<const char*>(framebuffer()), 320 * 192);
    ASSERT_EQ(run("wait 100\nkey esc\nwait 50\n", "pic.pcx"), 0);
    EXPECT_TRUE(said("Loaded pic.pcx"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(framebuffer()), 320 * 192), saved);
    EXPECT_FALSE(fs::exists("pic.pcx.$$$"));
}

TEST_F(Workbench, OpensAPictureFromTheFoldersListing)
{
    ASSERT_EQ(run(box(10, 10, 60, 50) + "key ctrl+s\nwait 100\nkey esc\nwait 50\n", "first.pcx"), 0);
    std::ofstream("notes.txt") << "not listed";
    ASSERT_EQ(run("wait 50\nkey ctrl+o\nwait 50\ntype first.pcx\nkey enter\nwait 50\nkey esc\nwait 50\n", ""),
              0);
    const auto t = machine_->texts();
    // Matches by beginning, as a listing line may go on after the name. The name part is padded to
    // eight characters: "first" takes three spaces before ".pcx".
    const auto listed = [&t](const std::string& start) {
        return std::any_of(t.begin(), t.end(),
                           [&start](const std::string& s) { return s.starts_with(start); });
    };
    EXPECT_TRUE(listed("first   .pcx"));
    EXPECT_FALSE(listed("notes"));
    EXPECT_TRUE(said("Loaded first.pcx"));
    EXPECT_EQ(framebuffer()[320 * 30 + 30], 15);
}

TEST_F(Workbench, ABarOrListingNeverStaysInThePicture)
{
    ASSERT_EQ(
        run("wait 50\nkey ctrl+o\nwait 50\nkey esc\nwait 50\nkey f1\nwait 50\nkey space\nwait 50\nkey k\n"
            "wait 50\nbuttons 3\nwait 30\nbuttons 0\nwait 400\nkey tab\nwait 50\nkey esc\nwait 50\n",
            ""),
        0);
    // Checks all 64000 pixels, unlike blankcanvas, so the bar's own 8 rows must be empty at the
    // end too.
    EXPECT_TRUE(std::all_of(framebuffer(), framebuffer() + 64000, [](auto p) { return p == 0; }));
}

TEST_F(Workbench, WithoutAMouseOnlyThePaletteToolsRun)
{
    machine_.emplace("wait 50\nkey b\nwait 50\nkey y\nwait 50\nkey esc\nwait 50\nkey y\nwait 50\n",
                     pixola::test::headless_options{.mouse = false});
    int status = -1;
    EXPECT_FALSE(machine_->run([&] { status = workbench::run(""); }));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(said("No mouse: the tools cannot be used"));
    EXPECT_EQ(machine_->events("beep").size(), 1u);
    EXPECT_TRUE(said("Unsaved changes. Quit anyway? (Y/N)")); // the palette turned
}

TEST_F(Workbench, EighteenStepsUndoneAndRedone)
{
    std::string script;
    for (int i = 0; i < 18; ++i) {
        // The boxes are 16 pixels apart and 10 wide, so none covers another. The last one spans
        // (276, 10) to (286, 156), still above the bar.
        script += box(4 + 16 * i, 10, 14 + 16 * i, 20 + 8 * i);
    }
    script += "shot drawn.bin\n";
    for (int i = 0; i < 18; ++i) {
        script += "key ctrl+z\nwait 20\n";
    }
    // The nineteenth undo comes after the shot and has no step left, which accounts for the single
    // beep expected below.
    script += "shot undone.bin\nkey ctrl+z\nwait 20\n";
    for (int i = 0; i < 18; ++i) {
        script += "key ctrl+y\nwait 20\n";
    }
    script += "shot redone.bin\nkey ctrl+s\nwait 50\nkey esc\nwait 50\n";
    ASSERT_EQ(run(script, "steps.pcx"), 0);
    // A shot begins with the 64000 screen pixels; cutting it at 320 * 192 leaves out the bar and
    // the 768 bytes at the end.
    const auto canvas = [](const std::string& shot) { return shot.substr(0, 320 * 192); };
    const auto drawn = bytes("drawn.bin"), undone = bytes("undone.bin"), redone = bytes("redone.bin");
    ASSERT_EQ(drawn.size(), 64000u + 768u);
    EXPECT_EQ(canvas(undone), std::string(320 * 192, '\0'));
    EXPECT_EQ(canvas(redone), canvas(drawn));
    EXPECT_EQ(machine_->events("beep").size(), 1u); // the undo with nothing left
}

TEST_F(Workbench, QuittingWithChangesAsksFirst)
{
    // The n returns to the picture with its changes still unsaved, so the second esc has to ask
    // again.
    ASSERT_EQ(
        run(box(10, 10, 60, 50) + "key esc\nwait 50\nkey n\nwait 50\nkey esc\nwait 50\nkey y\nwait 50\n", ""),
        0);
    const auto t = machine_->texts();
    EXPECT_EQ(std::count(t.begin(), t.end(), "Unsaved changes. Quit anyway? (Y/N)"), 2);
}

TEST_F(Workbench, ExportsAnIndexedPngWithThePalette)
{
    ASSERT_EQ(
        run(box(10, 10, 60, 50) + "key ctrl+e\nwait 50\nkey enter\nwait 50\nkey esc\nwait 50\nkey y\n", ""),
        0);
    EXPECT_TRUE(said("Exported picture.png"));
    const auto png = bytes("picture.png");
    // The 8-byte signature and the 25-byte IHDR chunk make 33; a PLTE chunk adds 12 bytes around
    // its 768 of colours. Stopping here on a short file keeps the fixed offsets below within the
    // string.
    ASSERT_GT(png.size(), 33u + 12u + 768u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png[25], 3); // colour type: palette
    EXPECT_EQ(png.substr(37, 4), "PLTE");
    // The low two bytes of the chunk's big-endian length: 3 << 8 | 0 is 768, or 256 colours of 3
    // bytes. The casts stop a signed char from turning negative.
    EXPECT_EQ(static_cast<unsigned char>(png[35]) << 8 | static_cast<unsigned char>(png[36]), 768);
}

TEST_F(Workbench, SavingOverAnotherFileAsksFirst)
{
    std::ofstream("other.pcx") << "kept";
    const std::string saveas = "key ctrl+w\nwait 50\nkey ctrl+right\ntype other.pcx\nkey enter\nwait 50\n";
    ASSERT_EQ(run(box(10, 10, 60, 50) + saveas + "key n\nwait 50\n" + saveas +
                      "key y\nwait 100\nkey esc\nwait 50\n",
                  "pic.pcx"),
              0);
    const auto t = machine_->texts();
    EXPECT_EQ(std::count(t.begin(), t.end(), "Replace other.pcx? (Y/N)"), 2);
    EXPECT_TRUE(said("Saved other.pcx"));
    EXPECT_EQ(bytes("other.pcx").substr(0, 4), std::string("\x0A\x05\x01\x08"));
    EXPECT_FALSE(fs::exists("pic.pcx"));
}

TEST_F(Workbench, ANameTooLongForThePromptIsNeverCut)
{
    const std::string folder = "a-folder-name-long-enough-for-the-bar";
    fs::create_directory(folder);
    const std::string name = folder + "/pic.pcx";
    ASSERT_EQ(
        run("wait 50\nkey ctrl+e\nwait 50\ntype short.png\nkey enter\nwait 50\nkey esc\nwait 50\n", name), 0);
    EXPECT_TRUE(said("Exported short.png"));
    EXPECT_TRUE(fs::exists("short.png"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 0);
}

TEST_F(Workbench, TheBarTakesClicksOnItsCells)
{
    const auto click = [](int col) {
        return "mouse " + std::to_string(8 * col - 4) + " 196\nbuttons 1\nwait 20\nbuttons 0\nwait 30\n";
    };
    ASSERT_EQ(run("wait 50\n" + click(27) + click(34) + click(36) + click(22) + click(39) +
                      "key space\nwait 50\nkey space\nwait 50\n" + "key esc\nwait 50\n",
                  ""),
              0);
    EXPECT_TRUE(said("mono--"));
    EXPECT_TRUE(said("m1"));
    EXPECT_TRUE(said("p1"));
    EXPECT_TRUE(said("out "));
    EXPECT_TRUE(said("PIXOLA Workbench: keys"));
}

TEST_F(Workbench, TheHelpScreenListsEveryKey)
{
    ASSERT_EQ(run("wait 50\nkey f1\nwait 50\nkey space\nwait 50\nkey space\nwait 50\nkey esc\nwait 50\n", ""),
              0);
    std::string all;
    for (const auto& t : machine_->texts()) {
        all += t + "\n";
    }
    for (const auto& c : workbench::commands()) {
        EXPECT_NE(
            all.find(std::string(c.keyname) + std::string(5 - std::string(c.keyname).size(), ' ') + c.help),
            std::string::npos)
            << c.help;
    }
    // Each page's lines, title to footer, each on a row of its own.
    const auto events = machine_->events("text");
    for (const auto& [title, footer] :
         {std::pair{"Workbench: keys", "the mouse"}, {"Workbench: the mouse", "goes back"}}) {
        const auto first = std::find_if(events.begin(), events.end(),
                                        [&](const auto& e) { return e.find(title) != std::string::npos; });
        const auto last = std::find_if(first, events.end(),
                                       [&](const auto& e) { return e.find(footer) != std::string::npos; });
        ASSERT_NE(last, events.end()) << title;
        std::set<int> rows;
        for (auto e = first; e <= last; ++e) {
            const auto at = e->find("\"row\":") + 6;
            EXPECT_TRUE(rows.insert(std::stoi(e->substr(at))).second) << *e;
        }
    }
    EXPECT_TRUE(blank_canvas()); // the picture is back
}

} // namespace

namespace {

std::string at(int x, int y)
{
    return "mouse " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\n";
}

std::string drag(int x0, int y0, int x1, int y1, int b)
{
    return at(x0, y0) + "buttons " + std::to_string(b) + "\nwait 20\n" + at((x0 + x1) / 2, (y0 + y1) / 2) +
           at(x1, y1) + "buttons 0\nwait 20\n";
}

int px(int x, int y) { return framebuffer()[320 * y + x]; }

std::string click(int x, int y, int b)
{
    return at(x, y) + "buttons " + std::to_string(b) + "\nwait 30\nbuttons 0\nwait 30\n";
}

} // namespace

// The colour the last text printed at column col of the bar was written in.
int bar_colour(const std::vector<std::string>& texts, int col)
{
    const std::string at = "\"row\":25,\"col\":" + std::to_string(col) + ",\"colour\":";
    for (auto e = texts.rbegin(); e != texts.rend(); ++e) {
        if (const auto p = e->find(at); p != std::string::npos) {
            return std::stoi(e->substr(p + at.size()));
        }
    }
    return -1;
}

// The left and the right colour as the bar shows them last.
std::vector<int> bar_colours(const pixola::test::headless& machine)
{
    const auto t = machine.events("text");
    return {bar_colour(t, 20), bar_colour(t, 21)};
}

int spread(const std::string& dac, int a, int b)
{
    int d = 0;
    for (int k = 0; k < 3; ++k) {
        d += std::abs(dac[static_cast<std::size_t>(3 * a + k)] - dac[static_cast<std::size_t>(3 * b + k)]);
    }
    return d;
}

TEST_F(Workbench, ANewPictureHasAColourTableWhoseOutlinesShow)
{
    // A box being sized on the new picture: its outline is colour 255,
    // which stands out on the paper, and the first sixteen are the usual.
    ASSERT_EQ(
        run("wait 50\nshot standard.bin\nkey b\nwait 30\nmouse 20 20\nwait 30\nbuttons 2\nwait 30\n"
            "mouse 90 70\nwait 30\nshot drag.bin\nbuttons 0\nwait 30\nkey esc\nwait 100\nkey esc\nwait 50\n",
            "new.pcx"),
        0);
    const std::string drag = bytes("drag.bin");
    ASSERT_EQ(drag.size(), 64000u + 768u);
    const std::string dac = drag.substr(64000);
    EXPECT_EQ(static_cast<unsigned char>(drag[320 * 20 + 50]), 255);
    EXPECT_EQ(static_cast<unsigned char>(drag[320 * 70 + 50]), 255);
    EXPECT_GT(spread(dac, 0, 255), 120);
    constexpr unsigned char usual[16][3] = {
        {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
        {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
    };
    EXPECT_EQ(dac.substr(0, 48), std::string(reinterpret_cast<const char*>(usual), 48));
    EXPECT_TRUE(said("New picture new.pcx"));
}

TEST_F(Workbench, EscEndsEveryToolAndNoKeyOfAToolReachesTheMenu)
{
    // Each tool started, given a key it has no use for (the box tool and
    // the others would run the airbrush from the menu) and ended with Esc;
    // the help then shows, so the menu has the keys again, and the airbrush
    // never ran.
    const char* started[] = {"key b\n",
                             "key r\n",
                             "key e\n",
                             "key l\n",
                             "key h\n",
                             "key c\n",
                             "key p\n",
                             "key w\nwait 30\nkey p\n",
                             "key a\n",
                             "key f\n",
                             "key o\n",
                             "key t\n",
                             "key v\n",
                             "key i\n",
                             "key i\nwait 50\nmouse 40 40\nwait 50\nbuttons 1\nwait 30\nbuttons 0\n",
                             "key d\n",
                             "key d\nwait 50\ntype d.bas\nkey enter\n",
                             "key k\n"};
    for (const char* tool : started) {
        SCOPED_TRACE(tool);
        // The text tool, the cycling and the dragged polygon take any key.
        const std::string t(tool);
        const bool takeskeys = t == "key t\n" || t == "key v\n" || t.starts_with("key w");
        const std::string keyed = takeskeys ? "" : "key a\nwait 30\n";
        ASSERT_EQ(
            run("wait 50\n" + std::string(tool) + "wait 100\n" + keyed +
                    "key esc\nwait 3000\nkey f1\n"
                    "wait 100\nkey space\nwait 50\nkey space\nwait 50\nkey esc\nwait 50\nkey y\nwait 50\n",
                ""),
            0);
        EXPECT_TRUE(said("PIXOLA Workbench: keys"));
        EXPECT_TRUE(t == "key a\n" || !said("Hold L: spray  Both/Esc: end"));
    }
    EXPECT_TRUE(fs::exists("d.bas")); // the designer went through its stages to the end
}

TEST_F(Workbench, ThePickerKeepsTheColoursChosen)
{
    // Left on 104, right on 31, then a double click goes back unchanged.
    ASSERT_EQ(run("wait 50\nkey k\nwait 50\n" + click(165, 77, 1) + "wait 400\n" + click(305, 17, 2) +
                      "wait 400\n" + click(305, 17, 1) +
                      "buttons 1\nwait 30\nbuttons 0\nwait 400\nkey esc\nwait 50\n",
                  ""),
              0);
    EXPECT_EQ(bar_colours(*machine_), (std::vector<int>{104, 31}));
}

TEST_F(Workbench, TheLensShowsOutlinesOnAnyColourAndPutsTheTableBack)
{
    // A picture of colour 5 whose outline partner, 250, looks the same.
    machine_.emplace("");
    machine_->run([] {
        pixola::setgraphics();
        std::fill_n(framebuffer(), 64000, 5);
        pixola::i16 r = 0, g = 0, b = 0;
        pixola::getrgb(5, r, g, b);
        pixola::setrgb(250, r, g, b);
        pixola::setrgb(10, r, g, b); // the pointer's partner
        pixola::palstring before(pixola::palbytes, '\0');
        pixola::getpal(before);
        workbench::lens view;
        view.open();
        pixola::palstring seen(pixola::palbytes, '\0');
        pixola::getpal(seen);
        EXPECT_GT(spread(seen, 5, 250), 60);
        EXPECT_GT(spread(seen, 5, 10), 60);
        const auto kept = view.real(workbench::take_picture());
        EXPECT_EQ(std::string(kept.begin() + 64000, kept.end()), before);
        view.close();
        pixola::getpal(seen);
        EXPECT_EQ(seen, before);
    });
}

TEST_F(Workbench, AColourTableRampGivesASkyAndIsSavedWithThePicture)
{
    // In the picker: dark blue (1) copied onto 200, white (15) onto 215, a
    // ramp spread from 200 to 215 and one blue step raised on 15 and taken
    // back; then a vertical gradient over the ramp, flood-filled, and saved.
    const auto click = [](int colour, int b) {
        return "mouse " + std::to_string(colour % 16 * 20 + 5) + " " + std::to_string(colour / 16 * 12 + 5) +
               "\nwait 30\nbuttons " + std::to_string(b) + "\nwait 30\nbuttons 0\nwait 400\n";
    };
    ASSERT_EQ(run("wait 50\nkey k\nwait 50\n" + click(1, 1) + click(200, 2) + "key c\n" + click(15, 1) +
                      click(215, 2) + "key c\nkey R\nkey ctrl+z\n" + click(200, 1) + click(215, 2) +
                      "key s\nwait 30\nkey esc\nwait 500\nkey g\nkey g\nkey g\nkey g\nkey f\nwait 50\n" +
                      "mouse 160 100\nbuttons 1\nwait 30\nbuttons 0\nwait 30\nkey esc\nwait 500\n" +
                      "key ctrl+s\nwait 100\nkey esc\nwait 50\n",
                  "sky.pcx"),
              0);
    EXPECT_TRUE(said("Saved sky.pcx"));
    std::string dac(pixola::palbytes, '\0');
    pixola::getpal(dac);
    const auto rgb = [&dac](int c) { return std::vector<int>{dac[3 * c], dac[3 * c + 1], dac[3 * c + 2]}; };
    EXPECT_EQ(rgb(200), (std::vector<int>{0, 0, 42}));
    EXPECT_EQ(rgb(215), (std::vector<int>{63, 63, 63}));
    EXPECT_EQ(rgb(15), (std::vector<int>{63, 63, 63}));
    for (int c = 201; c <= 215; ++c) {
        EXPECT_GE(rgb(c)[0], rgb(c - 1)[0]) << c;
        EXPECT_GE(rgb(c)[2], rgb(c - 1)[2]) << c;
        EXPECT_GE(rgb(c)[2], rgb(c)[0]) << c; // blue all the way
    }
    // From the top of the screen to the bottom: the ramp in order.
    const auto at = [](int y) { return static_cast<int>(framebuffer()[320 * y + 160]); };
    EXPECT_EQ(at(0), 200);
    EXPECT_EQ(at(191), 215);
    EXPECT_LE(at(60), at(130));
    const std::string file = bytes("sky.pcx");
    ASSERT_GT(file.size(), 769u);
    for (int i = 0; i < 768; ++i) {
        ASSERT_EQ(static_cast<unsigned char>(file[file.size() - 768 + static_cast<std::size_t>(i)]),
                  dac[static_cast<std::size_t>(i)] * 4);
    }
}

TEST_F(Workbench, ThePencilDrawsOnePixelStrokesEachUndoneAlone)
{
    ASSERT_EQ(run("wait 50\nkey .\nwait 30\n" + drag(10, 10, 30, 10, 1) + drag(10, 20, 10, 40, 2) +
                      drag(50, 50, 60, 60, 1) +
                      "shot drawn.bin\nkey esc\nwait 100\nkey ctrl+z\nwait 30\nkey ctrl+s\nwait 100\nkey "
                      "esc\nwait 50\n",
                  "pencil.pcx"),
              0);
    const std::string drawn = bytes("drawn.bin");
    ASSERT_EQ(drawn.size(), 64000u + 768u);
    for (int x = 10; x <= 30; ++x) {
        EXPECT_EQ(drawn[320 * 10 + x], 15) << x;
        EXPECT_EQ(drawn[320 * 11 + x], 0) << x; // one pixel wide
    }
    EXPECT_EQ(drawn[320 * 30 + 10], 0); // the right button draws the right colour, 0
    EXPECT_EQ(drawn[320 * 55 + 55], 15);
    // The last stroke undone, the first kept.
    EXPECT_EQ(px(55, 55), 0);
    EXPECT_EQ(px(20, 10), 15);
}

TEST_F(Workbench, TheEyedropperTakesTheColoursUnderThePointer)
{
    // A colour 104 stroke of the pencil, then the eyedropper: its right
    // click there makes 104 the right colour; its left click on the paper
    // makes 0 the left one.
    ASSERT_EQ(run("wait 50\nkey k\nwait 50\n" + click(165, 77, 1) +
                      "wait 400\nkey esc\nwait 500\nkey .\nwait 30\n" + drag(100, 100, 120, 100, 1) +
                      "key esc\nwait 100\nkey ,\nwait 30\n" + click(110, 100, 2) + click(5, 5, 1) +
                      "key esc\nwait 100\nkey esc\nwait 50\nkey y\nwait 50\n",
                  ""),
              0);
    EXPECT_EQ(bar_colours(*machine_), (std::vector<int>{0, 104}));
}

TEST_F(Workbench, TheZoomedViewMapsThePencilPixelByPixel)
{
    // Zoom 4 about (100, 100): the view shows 80 x 48 pixels from (60, 76).
    // A pencil click at the screen's (6, 6) paints (61, 77); after one step
    // right (10 pixels) the click at (0, 0) paints (70, 76); after Z the
    // click at (5, 5) paints (5, 5). (The fills and
    // the eyedropper take their points the same way.)
    ASSERT_EQ(run("wait 50\n" + at(100, 100) + "key z\nwait 30\nkey .\nwait 30\n" + at(6, 6) +
                      "buttons 1\nwait 30\nbuttons 0\nwait 30\nkey esc\nwait 100\nkey right\nwait 30\nkey "
                      ".\nwait 30\n" +
                      at(0, 0) + "buttons 1\nwait 30\nbuttons 0\nwait 30\nkey esc\nwait 100\n" +
                      "shot zoomed.bin\nkey z\nwait 30\nkey .\nwait 30\n" + at(5, 5) +
                      "buttons 1\nwait 30\nbuttons 0\nwait 30\nkey esc\nwait 100\nkey esc\nwait 50\nkey "
                      "y\nwait 50\n",
                  ""),
              0);
    const std::string shot = bytes("zoomed.bin");
    ASSERT_EQ(shot.size(), 64000u + 768u);
    EXPECT_EQ(shot[320 * 77 + 61], 15);
    EXPECT_EQ(shot[320 * 76 + 70], 15);
    EXPECT_EQ(shot[320 * 6 + 6], 0); // the screen's own pixel is not the one painted
    EXPECT_EQ(std::count(shot.begin(), shot.begin() + 320 * 192, '\x0F'), 2);
    EXPECT_EQ(px(5, 5), 15); // Z again: the screen is the picture once more
}

TEST_F(Workbench, TheBrushIsGrabbedStampedFlippedAndClearOnColourZero)
{
    // Two pencil pixels, (10, 10) and (13, 10), in a 4 x 3 box grabbed with
    // a right drag from (10, 10) to (13, 12); stamped at (100, 100); X flips
    // it; stamped at (200, 100) on a white stroke, colour 0 left out; T
    // makes it opaque, stamped at (200, 120) over another.
    ASSERT_EQ(run("wait 50\nkey .\nwait 30\n" + drag(10, 10, 10, 10, 1) + drag(13, 10, 13, 10, 1) +
                      drag(12, 40, 13, 40, 1) + drag(198, 101, 205, 101, 1) + drag(198, 121, 205, 121, 1) +
                      "key esc\nwait 100\nkey /\nwait 30\n" + drag(10, 10, 13, 12, 2) + at(100, 100) +
                      "buttons 1\nwait 30\nbuttons 0\nwait 30\nkey x\nwait 30\n" + at(200, 100) +
                      "buttons 1\nwait 30\nbuttons 0\nwait 30\nkey t\nwait 30\n" + at(200, 120) +
                      "buttons 1\nwait 30\nbuttons 0\nwait 30\nkey esc\nwait 100\nkey esc\nwait 50\nkey "
                      "y\nwait 50\n",
                  ""),
              0);
    EXPECT_EQ(px(100, 100), 15);
    EXPECT_EQ(px(103, 100), 15);
    EXPECT_EQ(px(101, 100), 0);
    EXPECT_EQ(px(100, 101), 0);
    EXPECT_EQ(px(201, 101), 15); // transparent: the stroke shows through the brush's 0
    EXPECT_EQ(px(201, 121), 0);  // opaque: the brush's 0 covers it
    EXPECT_EQ(px(200, 120), 15);
    EXPECT_EQ(px(12, 40), 15); // the picture outside the grab untouched
}

TEST_F(Workbench, ShiftedLinesRunStraightAndBoxesSquareEachUndoneAlone)
{
    ASSERT_EQ(run("wait 50\nkey L\nwait 30\n" + drag(10, 10, 50, 14, 1) +
                      "key esc\nwait 100\nkey B\nwait 30\n" + drag(100, 100, 130, 110, 1) +
                      "shot drawn.bin\nkey esc\nwait 100\nkey ctrl+z\nwait 30\n" +
                      "key esc\nwait 50\nkey y\nwait 50\n",
                  ""),
              0);
    const std::string drawn = bytes("drawn.bin");
    ASSERT_EQ(drawn.size(), 64000u + 768u);
    const auto at = [&drawn](int x, int y) {
        return static_cast<int>(static_cast<unsigned char>(drawn[320 * y + x]));
    };
    for (int x = 10; x <= 50; ++x) {
        EXPECT_EQ(at(x, 10), 15) << x;
    }
    EXPECT_EQ(at(50, 14), 0);
    // A 31 x 31 box filled in the left colour inside its outline in the right one.
    EXPECT_EQ(at(129, 129), 15);
    EXPECT_EQ(at(101, 125), 15);
    EXPECT_EQ(at(129, 131), 0);
    EXPECT_EQ(px(120, 120), 0); // the box undone, the line kept
    EXPECT_EQ(px(30, 10), 15);
}

TEST_F(Workbench, TheColourTableEditorTakesClicksOnItsBottomRow)
{
    // Colour 1 (0, 0, 42): its red raised twice and lowered once by clicks
    // on "r", its blue raised by a click on "b"; G cannot lower a green of
    // 0 and beeps; Ctrl+Z takes the blue step back.
    const auto bottom = [](int col, int b) { return click(8 * col - 4, 196, b) + "wait 400\n"; };
    ASSERT_EQ(run("wait 50\nkey k\nwait 50\n" + click(25, 5, 1) + "wait 400\n" + bottom(8, 1) + bottom(9, 1) +
                      bottom(10, 2) + bottom(16, 1) +
                      "key G\nwait 30\nkey ctrl+z\nwait 30\nkey esc\nwait 500\n" +
                      "key esc\nwait 50\nkey y\nwait 50\n",
                  ""),
              0);
    pixola::i16 r = 0, g = 0, b = 0;
    pixola::getrgb(1, r, g, b);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 42);
    EXPECT_EQ(machine_->events("beep").size(), 1u);
}
