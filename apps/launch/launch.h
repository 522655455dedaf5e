// What the programs on the platform share at start: the headless and window
// options, and installing the backend they choose.
#pragma once

#include "platform/headless/headless.h"
#ifdef PIXOLA_HAVE_SDL
#include "platform/sdl/sdlbackend.h"
#endif

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pixola::launch {

struct program {
    std::string_view name;    // in messages and the version line
    std::string_view version;
    std::string_view usage;   // the usage line and the program's own options
};

struct choices {
    bool headless = false;
    std::string script;
    headless::options opts;
#ifdef PIXOLA_HAVE_SDL
    sdl::config window;
#endif
};

// Prints "name: message" and where to find help on standard error; 2.
int usageerror(const program& p, const std::string& message);

// Fills c from the arguments. own is offered every argument that is not one
// of the shared options and says whether it took it. A status to end with
// at once (help, version, a bad option), or -1 to run.
int parse(const program& p, const std::vector<std::string_view>& args, choices& c,
          const std::function<bool(std::string_view)>& own = {});

// Installs the backend the choices name: -1 once it is in place, or the
// status to end with (a script that cannot be read, a build without a window).
int install(const program& p, const choices& c);

} // namespace pixola::launch
