// What every program on the platform shares at start and at the end: one
// table of options that gives the parser, the --help text and the manual
// page; the settings file of the window options; installing the backend the
// options choose; and the exit status. A program describes itself in a
// `program` and adds its own help sections and an optional argument.
#pragma once

#include "platform/headless/headless.h"
#ifdef PIXOLA_HAVE_SDL
#include "platform/sdl/sdlbackend.h"
#endif

#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pixola::launch {

// A line of help: an option with its value's name, or a key or button.
struct entry {
    std::string_view what;
    std::string_view value; // "" for a switch, a key or a button
    std::string_view help;
};

// A table the program adds to --help and the manual page (window runs only).
struct section {
    std::string_view title;     // "Game controller", in --help
    std::string_view man_title; // "GAME CONTROLLER", in the manual page
    std::span<const entry> entries;
};

struct program {
    std::string_view name; // in messages, the version line, the settings file's path
    std::string_view version;
    std::string_view usage;            // the first lines of --help: usage and what it does
    std::string_view summary = {};     // the manual page's NAME line after the name
    std::string_view description = {}; // the manual page's DESCRIPTION
    std::string_view man_section = "1";
    std::string_view man_book = "User Commands";
    std::string_view argument = {}; // the one optional argument, as in "PICTURE.pcx"; "" for none
    std::span<const section> sections = {};
};

struct choices {
    explicit choices(const program& p) : prog(&p) {}

    const program* prog;
    bool headless = false;
    std::string script;
    headless::options opts;
    std::string argument; // the program's optional argument, "" when not given
#ifdef PIXOLA_HAVE_SDL
    sdl::config window;
    // The window settings as given on the command line, applied again after
    // the settings file so that the command line wins.
    std::vector<std::pair<std::string, std::optional<std::string>>> given;
#endif
};

// Fills c from the arguments (help and version go to out, mistakes to err):
// a status to end with at once, or -1 to run.
int parse(const std::vector<std::string_view>& args, choices& c, std::ostream& out, std::ostream& err);

#ifdef PIXOLA_HAVE_SDL
// The settings file a window run reads: --config, else
// $XDG_CONFIG_HOME/NAME/NAME.cfg (~/.config when that is unset).
std::string settings_path(const choices& c);
// Applies the lines of a settings file named name to c.window: "key = value",
// blank lines and lines starting with '#'. A bad line gets a message on err
// naming the file and line, and is skipped.
void read_settings(std::istream& in, const std::string& name, choices& c, std::ostream& err);
// The settings file (when there is one), then the command line again.
void settle(choices& c, std::ostream& err);
#endif

// What --help prints.
std::string help_text(const program& p);
// The manual page, in man(7) markup, from the same tables.
std::string manpage(const program& p);

// The program's start: parses the arguments into c and installs the backend
// they choose (a window run reads its settings file first). -1 once the
// backend is in place, or the status to end with at once.
int start(int argc, char** argv, choices& c);
// The program's end, after the trace's onexit: the status to exit with.
// A headless run whose trace could not all be written fails.
int finish(const choices& c, int status);

} // namespace pixola::launch
