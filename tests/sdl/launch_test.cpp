// The launcher as another program than the game sees it: its name in the
// messages and the settings file's path, its optional argument, its help.
#include "apps/launch/launch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace pixola::launch {
namespace {

// Runs the launcher's argument parser, settings reader and help texts for two made-up programs, to
// show that names, paths and messages come from the program description. The choices object is
// built from a description, then filled by parse or read_settings. Messages go to the streams
// passed in, so they can be compared as strings.
constexpr program paint{
    .name = "paint",
    .version = "2.5",
    .usage = "Usage: paint [OPTION]... [PICTURE.pcx]\n",
    .summary = "a paint program",
    .description = "Paints.",
    .argument = "PICTURE.pcx",
};

// With no argument named, a bare word has nowhere to go and is refused as an unknown option.
constexpr program plain{.name = "plain", .version = "1", .usage = "Usage: plain\n"};

TEST(Launcher, AProgramsOwnArgumentAndNameInMessages)
{
    // A status of -1 comes back for arguments that were accepted, 2 for refused ones, and 0 once
    // --version has printed its line.
    struct row {
        const program* p;
        std::vector<std::string_view> args;
        int status;
        std::string argument;
        std::string_view err; // part of the message, "" for none
    };
    // With two pictures the first is kept even though the parse fails, so the argument is still
    // a.pcx. A lone dash counts as an option, not as a picture.
    const row rows[] = {
        {&paint, {}, -1, "", ""},
        {&paint, {"pic.pcx", "--scale=2"}, -1, "pic.pcx", ""},
        {&paint, {"--headless", "a.pcx"}, -1, "a.pcx", ""},
        {&paint, {"a.pcx", "b.pcx"}, 2, "a.pcx", "paint: one PICTURE.pcx at most, not also 'b.pcx'"},
        {&paint, {"-"}, 2, "", "paint: unknown option '-'"},
        {&paint, {"--bogus"}, 2, "", "Try 'paint --help'"},
        {&plain, {"a.pcx"}, 2, "", "plain: unknown option 'a.pcx'"},
    };
    for (const row& r : rows) {
        choices c(*r.p);
        std::ostringstream out, err;
        EXPECT_EQ(parse(r.args, c, out, err), r.status) << r.p->name;
        EXPECT_EQ(c.argument, r.argument);
        // Searching for an empty string succeeds in any text, so silence needs its own check.
        if (r.err.empty()) {
            EXPECT_EQ(err.str(), "");
        } else {
            EXPECT_NE(err.str().find(r.err), std::string::npos) << err.str();
        }
    }
    choices c(paint);
    std::ostringstream out, err;
    EXPECT_EQ(parse({"--version"}, c, out, err), 0);
    EXPECT_EQ(out.str(), "paint 2.5\n");
}

TEST(Launcher, TheSettingsFileIsNamedAfterTheProgram)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "launch-test";
    ::setenv("XDG_CONFIG_HOME", (home / "xdg").c_str(), 1);
    choices c(paint);
    EXPECT_EQ(settings_path(c), (home / "xdg/paint/paint.cfg").string());
    ::unsetenv("XDG_CONFIG_HOME");
    std::istringstream in("scale = 2\nsize = 4\n");
    std::ostringstream err;
    // The name p.cfg only labels the messages; the text comes from the stream. The good first line
    // still takes effect although the second is refused.
    read_settings(in, "p.cfg", c, err);
    EXPECT_EQ(c.window.scale, 2);
    // rfind from position 0 can match only at the start, so this is a test for the prefix.
    EXPECT_EQ(err.str().rfind("paint: p.cfg:2: no setting 'size'", 0), 0u) << err.str();
}

TEST(Launcher, HelpAndManualListTheWindowOptionsAndTheProgramsFile)
{
    const std::string help = help_text(paint), man = manpage(paint);
    EXPECT_EQ(help.rfind("Usage: paint [OPTION]... [PICTURE.pcx]\n\n", 0), 0u);
    // Walks the backend's own list, so an option added there has to show up in the help too.
    for (const auto& s : sdl::settings()) {
        EXPECT_NE(help.find("--" + std::string(s.name)), std::string::npos) << s.name;
    }
    EXPECT_NE(help.find("$XDG_CONFIG_HOME/paint/paint.cfg"), std::string::npos);
    EXPECT_EQ(help.find("skyplink.cfg"), std::string::npos);
    // The title is the program's name in capitals, and the empty field is the date.
    EXPECT_EQ(man.rfind(".TH PAINT 1 \"\" \"paint 2.5\" \"User Commands\"\n", 0), 0u);
    EXPECT_NE(man.find("[\\fIPICTURE.pcx\\fR]"), std::string::npos);
    EXPECT_NE(man.find(".I $XDG_CONFIG_HOME/paint/paint.cfg"), std::string::npos);
}

} // namespace
} // namespace pixola::launch
