// The skyplink program's command line and settings file. One table of
// options gives the parser, the --help text and the manual page.
#pragma once

#include "platform/headless/headless.h"
#ifdef PIXOLA_HAVE_SDL
#include "platform/sdl/sdlbackend.h"
#endif

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace skyplink::cli {

struct choices {
    bool headless = false;
    std::string script;
    pixola::headless::options opts;
#ifdef PIXOLA_HAVE_SDL
    pixola::sdl::config window;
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
// $XDG_CONFIG_HOME/skyplink/skyplink.cfg (~/.config when that is unset).
std::string settingspath(const choices& c);
// Applies the lines of a settings file named name to c.window: "key = value",
// blank lines and lines starting with '#'. A bad line gets a message on err
// naming the file and line, and is skipped.
void readsettings(std::istream& in, const std::string& name, choices& c, std::ostream& err);
// The settings file (when there is one), then the command line again.
void settle(choices& c, std::ostream& err);
#endif

// What --help prints.
std::string helptext();
// The manual page, in man(7) markup, from the same table.
std::string manpage();

} // namespace skyplink::cli
