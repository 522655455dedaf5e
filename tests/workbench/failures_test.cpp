// Commands of the workbench whose file cannot be written, and files behind
// links or of other kinds: the session goes on with its picture, the bar
// says why, and a link is written through to the file it names.
#include "apps/workbench/session.h"

#include "platform/services/machine.h"
#include "tests/support/headless_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using pixola::machine::framebuffer;

// A folder of its own for each case, the current one while it lasts.
struct scratch {
    // Both members are set before the constructor's body changes the folder, so back holds the one
    // the test started in.
    fs::path dir, back = fs::current_path();
    explicit scratch(const std::string& name)
        : dir(fs::temp_directory_path() / ("wbfail-" + std::to_string(::getpid()) + "-" + name))
    {
        // The process number keeps parallel runs apart, but a number can come round again, so
        // leftovers are cleared first.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::current_path(dir);
    }
    ~scratch()
    {
        // Leaves the folder before deleting it, so that the process never stands in a removed one.
        fs::current_path(back);
        fs::remove_all(dir);
    }
};

struct outcome {
    std::optional<int> status;
    std::vector<std::string> texts;
    bool said(const std::string& text) const
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

// Gives the status machine.run ended with if it has one, otherwise what workbench::run returned.
// The texts are copied out because the machine ends with this call; the tests still read
// framebuffer() afterwards for the last picture.
outcome workbench_run(const std::string& script, const std::string& file)
{
    pixola::test::headless machine(script);
    int status = -1;
    auto quit = machine.run([&] { status = workbench::run(file); });
    return {quit ? quit : std::optional<int>(status), machine.texts()};
}

// A file that cannot be opened gives an empty string, not an error.
std::string slurp(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::ostringstream all;
    all << f.rdbuf();
    return all.str();
}

// A white box from (10, 10) to (60, 50), as the box tool draws it.
const std::string box =
    "wait 20\nkey b\nwait 20\nmouse 10 10\nwait 20\nbuttons 2\nwait 20\nmouse 60 50\nwait 20\n"
    "buttons 0\nwait 20\nbuttons 1\nwait 20\nbuttons 0\nwait 20\nbuttons 3\nwait 20\nbuttons 0\n"
    "wait 20\n";
// The screen designer told to write to name.
std::string designer_name(const std::string& name)
{
    return "key d\nwait 50\ntype " + name + "\nkey enter\nwait 30\n";
}
// The same, its stages then ended at once.
std::string designer(const std::string& name)
{
    // After the name come a middle click, both buttons twice and a left click, each released
    // before the next press.
    return designer_name(name) +
           "buttons 4\nwait 30\nbuttons 0\nwait 30\nbuttons 3\nwait 30\nbuttons 0\nwait 30\n"
           "buttons 3\nwait 30\nbuttons 0\nwait 30\nbuttons 1\nwait 30\nbuttons 0\nwait 50\n";
}
// Fits only a session with unsaved changes, where Esc brings up the question that Y answers.
const std::string quit_anyway = "key esc\nwait 50\nkey y\nwait 50\n";

TEST(WorkbenchFailures, AFailedWriteIsSaidAndTheSessionKeepsItsPicture)
{
    // The kind of file has to be found out before writing. Opening a pipe that has no reader
    // blocks, so the run would hang; /dev/zero swallows whatever it is given, so a save would seem
    // to succeed; /dev/full would fail for lack of space and not with the text expected here.
    const struct {
        const char* what;
        std::function<void()> make;
        std::string command, said;
    } cases[] = {
        {"designer, no folder", [] {}, designer_name("no/x.bas"), "Cannot save no/x.bas: no such folder"},
        {"designer, a folder", [] { fs::create_directory("dir.bas"); }, designer_name("dir.bas"),
         "Cannot save dir.bas: is a folder"},
        {"designer, a pipe", [] { ::mkfifo("p.bas", 0600); }, designer_name("p.bas"),
         "Cannot save p.bas: is a pipe"},
        {"designer, a device", [] { fs::create_symlink("/dev/full", "dev.bas"); }, designer_name("dev.bas"),
         "Cannot save dev.bas: is a device"},
        {"designer, a broken link", [] { fs::create_symlink("gone/x", "l.bas"); }, designer_name("l.bas"),
         "Cannot save l.bas: is a broken link"},
        {"save, a pipe", [] { ::mkfifo("p.pcx", 0600); },
         "key ctrl+w\nwait 50\nkey ctrl+right\ntype p.pcx\nkey enter\nwait 50\n",
         "Cannot save p.pcx: is a pipe"},
        {"save, a device", [] { fs::create_symlink("/dev/zero", "zero"); },
         "key ctrl+w\nwait 50\nkey ctrl+right\ntype zero\nkey enter\nwait 50\n",
         "Cannot save zero: is a device"},
        {"export, a pipe", [] { ::mkfifo("p.png", 0600); },
         "key ctrl+e\nwait 50\nkey ctrl+right\ntype p.png\nkey enter\nwait 50\n",
         "Cannot save p.png: is a pipe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The index of the case names its folder, which works only while c is a reference into
        // cases.
        const scratch here(std::to_string(&c - cases));
        c.make();
        // Lists names with the kind of the entry itself, links not followed, so a link replaced by
        // a plain file shows up. Sorted, because a folder is listed in no fixed order.
        const auto kinds = [] {
            std::vector<std::pair<std::string, fs::file_type>> all;
            for (const auto& e : fs::directory_iterator(".")) {
                all.emplace_back(e.path().filename(), e.symlink_status().type());
            }
            std::sort(all.begin(), all.end());
            return all;
        };
        const auto before = kinds();
        // The box comes first so that there is a change to lose: the quit question then shows that
        // the failed command did not count as a save.
        const outcome o = workbench_run(box + c.command + quit_anyway, "");
        EXPECT_EQ(o.status, 0);
        EXPECT_TRUE(o.said(c.said));
        EXPECT_TRUE(o.said("Unsaved changes. Quit anyway? (Y/N)"));
        EXPECT_EQ(framebuffer()[320 * 30 + 30], 15); // inside the box
        EXPECT_EQ(framebuffer()[320 * 100 + 100], 0);
        EXPECT_EQ(kinds(), before); // nothing written, nothing left beside
    }
}

TEST(WorkbenchFailures, ANameThatIsNoPlainFileIsSaidAndNotTaken)
{
    const scratch here("open");
    ::mkfifo("pipe.pcx", 0600);
    fs::create_symlink("nowhere.pcx", "dl.pcx");
    for (const auto& [name, said] : {std::pair{"pipe.pcx", "Cannot open pipe.pcx: is a pipe"},
                                     {"dl.pcx", "Cannot open dl.pcx: is a broken link"}}) {
        // With no name taken, Ctrl+S asks for one; Esc gives none.
        const outcome o = workbench_run(box + "key ctrl+s\nwait 50\nkey esc\nwait 50\n" + quit_anyway, name);
        EXPECT_EQ(o.status, 0);
        EXPECT_TRUE(o.said(said)) << name;
        EXPECT_TRUE(o.said("Save as:")) << name;
    }
    EXPECT_EQ(fs::symlink_status("pipe.pcx").type(), fs::file_type::fifo);
    // Asks about the entry itself; a save through the broken link would have created it.
    EXPECT_FALSE(fs::exists(fs::symlink_status("nowhere.pcx")));
}

TEST(WorkbenchFailures, SavesWriteThroughLinksKeepingTheModeAndTheLinks)
{
    const scratch here("links");
    // Makes real.pcx with an empty picture and real.bas; nothing is left unsaved, so Esc quits
    // without a question.
    ASSERT_EQ(workbench_run("wait 20\nkey ctrl+s\nwait 50\n" + designer("real.bas") + "key esc\nwait 50\n",
                            "real.pcx")
                  .status,
              0);
    std::ofstream("real.png") << "old";
    // Overwritten so that the later check for the designer's first line can pass only if the
    // second run wrote through link.bas.
    std::ofstream("real.bas") << "old";
    const std::string blank = slurp("real.pcx");
    // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so a save that
    // swapped in a fresh file would show.
    fs::permissions("real.pcx", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_directory("sub");
    // A relative target counts from the folder holding the link, here sub, so link.pcx reaches
    // real.pcx in two hops. Resolving it from the current folder would miss the file.
    fs::create_symlink("../real.pcx", "sub/hop.pcx");
    fs::create_symlink("sub/hop.pcx", "link.pcx");
    fs::create_symlink("real.bas", "link.bas");
    fs::create_symlink("real.png", "link.png");
    const outcome o =
        workbench_run(box + "key ctrl+s\nwait 100\n" + designer("link.bas") +
                          "key ctrl+e\nwait 50\nkey ctrl+right\ntype link.png\nkey enter\nwait 50\nkey y\n"
                          "wait 100\nkey esc\nwait 50\n",
                      "link.pcx");
    EXPECT_EQ(o.status, 0);
    EXPECT_TRUE(o.said("Saved link.pcx"));
    EXPECT_TRUE(o.said("Exported link.png"));
    // Renaming a finished temporary file onto the given name would turn the link into a plain file
    // and leave its target old.
    for (const char* link : {"link.pcx", "sub/hop.pcx", "link.bas", "link.png"}) {
        EXPECT_TRUE(fs::is_symlink(link)) << link;
    }
    EXPECT_NE(slurp("real.pcx"), blank);
    EXPECT_EQ(fs::status("real.pcx").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // file's first line.
    EXPECT_EQ(slurp("real.bas").rfind("dim ff as fillinfo\r\n", 0), 0u);
    EXPECT_EQ(slurp("real.png").substr(1, 3), "PNG");
    // The listing does not go into sub, so hop.pcx is not counted.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(".")) {
        ++entries;
    }
    EXPECT_EQ(entries, 7u); // the three files, their links and sub: nothing left beside
}

} // namespace
