// The skyplink program as the launcher knows it: its name, texts and help
// sections. Its command line, settings file, --help and manual page are the
// launcher's, made from these.
#pragma once

#include "apps/launch/launch.h"

#include <string>

namespace skyplink::cli {

extern const pixola::launch::program program;

// The launcher's choices, for this program.
struct choices : pixola::launch::choices {
    choices() : pixola::launch::choices(program) {}
};

using pixola::launch::parse;
#ifdef PIXOLA_HAVE_SDL
using pixola::launch::read_settings;
using pixola::launch::settings_path;
using pixola::launch::settle;
#endif

inline std::string help_text() { return pixola::launch::help_text(program); }
inline std::string manpage() { return pixola::launch::manpage(program); }

} // namespace skyplink::cli
