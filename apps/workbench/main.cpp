// pixola-workbench: a paint program on the library's tools. Picks the
// backend from the options and the settings file (the same as the game's),
// opens the picture named on the command line and takes commands until the
// user quits.
#include "apps/launch/launch.h"
#include "apps/workbench/session.h"

namespace {

constexpr pixola::launch::program workbench_program{
    .name = "pixola-workbench",
    .version = "0.1.0",
    .usage = "Usage: pixola-workbench [OPTION]... [PICTURE.pcx]\n"
             "A paint program on the PIXOLA library's tools, in a window. PICTURE is\n"
             "loaded if it is there and saved to with Ctrl+S; F1 lists the keys.\n",
    .summary = "a paint program on the PIXOLA library's tools",
    .description = "A paint program in a window. PICTURE is loaded if it is there and saved to with Ctrl+S; "
                   "F1 lists the keys.",
    .argument = "PICTURE.pcx",
};

} // namespace

int main(int argc, char** argv)
{
    pixola::launch::choices c(workbench_program);
#ifdef PIXOLA_HAVE_SDL
    c.window.title = "PIXOLA Workbench";
#endif
    if (const int status = pixola::launch::start(argc, argv, c); status >= 0) {
        return status;
    }
    return pixola::launch::finish(c, workbench::runprogram(c.argument));
}
