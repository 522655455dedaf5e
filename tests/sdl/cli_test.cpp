// The program's command line, its settings file and the texts made from
// their table.
#include "apps/skyplink/cli.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace skyplink::cli {
namespace {

using pixola::sdl::config;
using pixola::sdl::filter;

// What one parse call left behind: its return value, the text on both streams and the choices it
// filled in.
struct outcome {
    int status;
    std::string out, err;
    choices c;
};

// Runs parse on string streams instead of the real output, so a test can look at the messages and
// the status together.
outcome run(std::vector<std::string_view> args)
{
    outcome o;
    std::ostringstream out, err;
    o.status = parse(args, o.c, out, err);
    o.out = out.str();
    o.err = err.str();
    return o;
}

TEST(CommandLine, OptionsTheirValuesAndMistakes)
{
    struct row {
        std::vector<std::string_view> args;
        // The rows expect -1 for accepted options, 0 for --help and -v, which only print, and 2
        // for a mistake.
        int status;
        std::string_view err; // part of the message, "" for none
    };
    // The checks after the loop use rows[1] and rows[2] by index, so new rows belong after those
    // two. Values are given both as --name=value and as a separate argument, since both forms must
    // work.
    const row rows[] = {
        {{}, -1, ""},
        {{"--fullscreen", "--scale=4", "--volume", "30"}, -1, ""},
        {{"--screenshot-dir", "/tmp/shots", "--config=/tmp/a.cfg", "--grab"}, -1, ""},
        {{"--headless", "--script", "-", "--clock", "3600", "--no-mouse"}, -1, ""},
        {{"--help"}, 0, ""},
        {{"-v"}, 0, ""},
        {{"--bogus"}, 2, "unknown option '--bogus'"},
        {{"-x"}, 2, "unknown option '-x'"},
        {{"--scale=9"}, 2, "--scale cannot be '9': 1 to 8"},
        {{"--volume"}, 2, "--volume needs a value"},
        {{"--filter=blur"}, 2, "sharp, nearest or linear"},
        {{"--grab=yes"}, 2, "--grab takes no value"},
        {{"--screenshot-dir="}, 2, "--screenshot-dir cannot be ''"},
        {{"--keyboard-joystick=off", "--screenshot-size", "native"}, -1, ""},
        {{"--keyboard-joystick=yes"}, 2, "--keyboard-joystick cannot be 'yes': auto, on or off"},
        {{"--screenshot-size=1600x1200"},
         2,
         "--screenshot-size cannot be '1600x1200': window, native or 4:3"},
        {{"--script", "x"}, 2, "go with --headless"},
        {{"--headless", "--clock", "86400"}, 2, "--clock wants seconds from 0 to 86399"},
        {{"--headless", "--clock"}, 2, "--clock needs a value"},
    };
    for (const row& r : rows) {
        const outcome o = run(r.args);
        const std::string what = r.args.empty() ? "(none)" : std::string(r.args.front());
        EXPECT_EQ(o.status, r.status) << what;
        if (r.err.empty()) {
            EXPECT_EQ(o.err, "") << what;
        } else {
            EXPECT_NE(o.err.find(r.err), std::string::npos) << what << ": " << o.err;
            // A mistake must also point the user to the help, whatever its own message says.
            EXPECT_NE(o.err.find("Try 'skyplink --help'"), std::string::npos) << what;
        }
    }
    // The loop above looks only at status and message; from here on the parsed values themselves
    // are checked.
    const outcome o = run(rows[2].args);
    EXPECT_EQ(o.c.window.screenshotdir, "/tmp/shots");
    EXPECT_EQ(o.c.window.configfile, "/tmp/a.cfg");
    EXPECT_TRUE(o.c.window.grab);
    const outcome v = run(rows[1].args);
    EXPECT_TRUE(v.c.window.fullscreen);
    EXPECT_EQ(v.c.window.scale, 4);
    EXPECT_EQ(v.c.window.volume, 30);
    EXPECT_EQ(run({"--version"}).out, "skyplink 1.00\n");
    EXPECT_FALSE(run({"--no-pause-on-focus-loss"}).c.window.pauseonfocusloss);
    const outcome devices = run({"--keyboard-joystick=off", "--screenshot-size", "native"});
    EXPECT_EQ(devices.c.window.keyboardjoystick, pixola::sdl::keyboardstick::off);
    EXPECT_EQ(devices.c.window.screenshotsize, pixola::sdl::shotsize::native);
    EXPECT_EQ(run({"--keyboard-joystick=on", "--screenshot-size=4:3"}).c.window.screenshotsize,
              pixola::sdl::shotsize::wide);
    // With no arguments the choices keep their defaults, which the remaining lines pin down.
    EXPECT_EQ(run({}).c.window.keyboardjoystick, pixola::sdl::keyboardstick::automatic);
    EXPECT_EQ(run({}).c.window.screenshotsize, pixola::sdl::shotsize::window);
    EXPECT_TRUE(run({}).c.window.pauseonfocusloss);
}

struct settled {
    config window;
    std::string err;
};

// Puts the settings together in the order that gives the command line the last word: parse the
// arguments, read the file over the result, then apply the given options once more. With "scale =
// 2", "volume = 10" and --scale=7 the file first sets scale to 2, the last step sets it back to 7,
// and volume stays 10. Only the messages about the file are returned.
settled fromfile(const std::string& text, std::vector<std::string_view> args = {})
{
    outcome o = run(std::move(args));
    EXPECT_EQ(o.status, -1);
    std::istringstream in(text);
    std::ostringstream err;
    read_settings(in, "my.cfg", o.c, err);
    for (const auto& [name, value] : o.c.given) {
        pixola::sdl::applysetting(name, value, o.c.window);
    }
    return {o.c.window, err.str()};
}

TEST(SettingsFile, GoodBadAndConflictingLines)
{
    struct row {
        std::string text;
        std::vector<std::string_view> args;
        bool fullscreen;
        int scale, volume;
        filter scaling;
        std::string err;
    };
    const row rows[] = {
        {"", {}, false, 3, 100, filter::sharp, ""},
        {"# a comment\n\n  fullscreen = yes  \nscale=5\r\nvolume =40\nfilter = nearest\n",
         {},
         true,
         5,
         40,
         filter::nearest,
         ""},
        {"fullscreen = yes\nwindow = yes\n", {}, false, 3, 100, filter::sharp, ""}, // the later line wins
        {"scale = 2\nscale = 6\n", {}, false, 6, 100, filter::sharp, ""},
        {"fullscreen = on\n", {"--window"}, false, 3, 100, filter::sharp, ""}, // the command line wins
        {"scale = 2\nvolume = 10\n", {"--scale=7"}, false, 7, 10, filter::sharp, ""},
        {"fullscreen = no\n", {}, false, 3, 100, filter::sharp, ""},
        {"scale 4\n", {}, false, 3, 100, filter::sharp, "my.cfg:1: expected 'name = value'"},
        {"\nsize = 4\n", {}, false, 3, 100, filter::sharp, "my.cfg:2: no setting 'size'"},
        {"scale = 2\nscale = 20\n",
         {},
         false,
         2,
         100,
         filter::sharp,
         "my.cfg:2: --scale cannot be the value given"},
        {"fullscreen = maybe\n", {}, false, 3, 100, filter::sharp, "my.cfg:1: --fullscreen is yes or no"},
        {"volume =\n", {}, false, 3, 100, filter::sharp, "my.cfg:1: --volume cannot be ''"},
        {"config = other.cfg\n",
         {},
         false,
         3,
         100,
         filter::sharp,
         "my.cfg:1: a settings file cannot name another"},
        {"=\n#x\nfilter = linear\n", {}, false, 3, 100, filter::linear, "my.cfg:1: no setting ''"},
    };
    for (const row& r : rows) {
        const settled s = fromfile(r.text, r.args);
        EXPECT_EQ(s.window.fullscreen, r.fullscreen) << r.text;
        EXPECT_EQ(s.window.scale, r.scale) << r.text;
        EXPECT_EQ(s.window.volume, r.volume) << r.text;
        EXPECT_EQ(s.window.scaling, r.scaling) << r.text;
        if (r.err.empty()) {
            EXPECT_EQ(s.err, "") << r.text;
        } else {
            // rfind from position 0 matches only at the start, so a row gives the beginning of the
            // message and leaves its ending open.
            EXPECT_EQ(s.err.rfind("skyplink: " + r.err, 0), 0u) << r.text << " gave " << s.err;
        }
    }
}

TEST(SettingsFile, FoundUnderTheConfigFolderOrNamedAndAMissingOneIsSaid)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "skyplink-cli-test";
    // An earlier run that stopped halfway may have left the folder behind, and its files would
    // change the result.
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home / "xdg/skyplink");
    std::ofstream(home / "xdg/skyplink/skyplink.cfg") << "scale = 2\nbad line\n";
    ::setenv("XDG_CONFIG_HOME", (home / "xdg").c_str(), 1);
    choices c = run({"--volume=5"}).c;
    EXPECT_EQ(settings_path(c), (home / "xdg/skyplink/skyplink.cfg").string());
    std::ostringstream err;
    // settle finds the file by itself and joins it with the command line: scale comes from the
    // file, volume from the option, and the bad second line is reported without stopping the rest.
    settle(c, err);
    EXPECT_EQ(c.window.scale, 2);
    EXPECT_EQ(c.window.volume, 5);
    EXPECT_NE(err.str().find("skyplink.cfg:2: expected 'name = value'"), std::string::npos) << err.str();

    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", home.c_str(), 1);
    // Without XDG_CONFIG_HOME the path falls back to .config under HOME. Only the path is
    // compared, so no file is needed there.
    EXPECT_EQ(settings_path(run({}).c), (home / ".config/skyplink/skyplink.cfg").string());
    // This file is never created. A file named with --config that cannot be read has to be
    // reported.
    choices named = run({"--config", (home / "none.cfg").c_str()}).c;
    std::ostringstream missing;
    settle(named, missing);
    EXPECT_NE(missing.str().find("cannot read the settings file"), std::string::npos);
    std::filesystem::remove_all(home);
}

// The reader holds no more than its bounds, and its messages never carry a
// value or a byte that could drive the terminal.
TEST(SettingsFile, BoundedLinesAndFilesAndMessagesThatRepeatNoValue)
{
    const std::string longkey(200, 'k');
    // Builds exactly the asked number of bytes from comment lines of 100 bytes, newline included.
    // These are far below the line limit, so only the size of the whole file can decide the
    // outcome.
    const auto comments = [](std::size_t bytes) {
        std::string all;
        while (all.size() < bytes) {
            all += std::string(99, '#') + '\n';
        }
        return all.substr(0, bytes);
    };
    const struct {
        std::string text;
        int scale;
        // The first is the whole message without its prefix and ending; the second is text that
        // must not appear anywhere in the output.
        std::string said, unsaid;
    } rows[] = {
        {"volume = " + std::string(5000, 'a') + "\nscale = 2\n", 2,
         "my.cfg:1: longer than 4096 bytes (line skipped)", "aaa"},
        {"# " + std::string(4094, 'x') + "\nscale = 4\n", 4, "", ""},
        {"\xEF\xBB\xBFscale = 5\n", 5, "", ""},
        {"x\x1b[2J\x1b]0;pwned\a = 1\n", 3, "my.cfg:1: no setting 'x\\x1b[2J\\x1b]0;pwned\\x07'", "\x1b"},
        {"DB_PASSWORD = hunter3\n", 3, "my.cfg:1: no setting 'DB_PASSWORD'", "hunter3"},
        {"scale = hunter3\n", 3, "my.cfg:1: --scale cannot be the value given: 1 to 8", "hunter3"},
        {"fullscreen = hunter3\n", 3, "my.cfg:1: --fullscreen is yes or no, not the value given", "hunter3"},
        {longkey + " = 1\n", 3, "my.cfg:1: no setting '" + std::string(60, 'k') + "...'",
         std::string(61, 'k')},
        {"scale = 6\n" + comments((1 << 20) - 9), 3, "my.cfg: larger than 1 MiB (file skipped)", ""},
        {"scale = 6\n" + comments((1 << 20) - 10), 6, "", ""},
    };
    for (const auto& r : rows) {
        const settled s = fromfile(r.text);
        // Some texts are about 1 MiB long, so a failure shows only their first 40 bytes.
        const std::string what = r.text.substr(0, 40);
        EXPECT_EQ(s.window.scale, r.scale) << what;
        if (r.said.empty()) {
            EXPECT_EQ(s.err, "") << what;
        } else {
            // The output is compared in full, so a second message would fail too. Messages that
            // already end in "skipped)" are complete; the others get the common ending here.
            EXPECT_EQ(s.err,
                      "skyplink: " + r.said + (r.said.ends_with("skipped)") ? "" : " (line skipped)") + "\n")
                << what;
        }
        // find reports an empty string as found at position 0, so rows with nothing to look for
        // have to be left out.
        if (!r.unsaid.empty()) {
            EXPECT_EQ(s.err.find(r.unsaid), std::string::npos) << what;
        }
    }
}

// Only a plain file is read: a pipe (without waiting for a writer), a
// device or a folder says what it is.
TEST(SettingsFile, WhatIsNoPlainFileIsNamedAndSkipped)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "skyplink-cli-kinds";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home / "folder.cfg");
    // Nothing ever opens the pipe for writing, so a plain blocking open for reading would hang the
    // test here.
    ASSERT_EQ(::mkfifo((home / "pipe.cfg").c_str(), 0600), 0);
    // /dev/zero never reaches an end, so settle must tell what kind of file it has before it tries
    // to read it all.
    for (const auto& [path, said] : {std::pair{(home / "pipe.cfg").string(), "is a pipe"},
                                     {(home / "folder.cfg").string(), "is a folder"},
                                     {std::string("/dev/zero"), "is a device"}}) {
        choices c = run({"--config", path.c_str()}).c;
        std::ostringstream err;
        settle(c, err);
        // The exact text shows that the path is named and that nothing else was reported for it.
        EXPECT_EQ(err.str(), "skyplink: the settings file " + path + " " + said + " (skipped)\n");
    }
    std::filesystem::remove_all(home);
}

TEST(HelpAndManual, EverySettingAndControllerButtonIsInBoth)
{
    const std::string help = help_text(), man = manpage();
    // Walks the settings table itself, so a new entry is checked in both texts without a change
    // here.
    for (const auto& s : pixola::sdl::settings()) {
        EXPECT_NE(help.find("--" + std::string(s.name)), std::string::npos) << s.name;
        // Hyphens are escaped in the manual's source, so screenshot-dir has to be looked up as
        // \-\-screenshot\-dir.
        std::string roffname = "\\-\\-";
        for (char ch : s.name) {
            roffname += ch == '-' ? std::string("\\-") : std::string(1, ch);
        }
        // An option without a value is set with .B, and one that takes a value with .BI and an
        // opening quote, so the macro to look for depends on the entry.
        EXPECT_NE(man.find((s.value.empty() ? ".B " : ".BI \"") + roffname), std::string::npos) << s.name;
    }
    for (const char* word : {"Start", "Back", "D-pad", "Left Ctrl", "Left Alt", "--headless", "--version"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
    EXPECT_EQ(man.rfind(".TH SKYPLINK 6", 0), 0u);
    // Stops at each newline and measures back to the one before it, or to the start of the text
    // for the first line. Newlines at 10 and 90 enclose 90 - 11 = 79 characters, the widest line
    // allowed.
    for (std::size_t at = 0; (at = help.find('\n', at)) != std::string::npos; ++at) {
        const std::size_t start = help.rfind('\n', at - 1);
        EXPECT_LE(at - (start == std::string::npos ? 0 : start + 1), 79u) << "a help line is too wide";
    }
}

} // namespace
} // namespace skyplink::cli
