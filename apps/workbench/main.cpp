// pixola-workbench: a paint program on the library's tools. Picks the
// backend from the options (the same as the game's), opens the picture
// named on the command line and takes commands until the user quits.
#include "apps/launch/launch.h"
#include "apps/workbench/session.h"
#include "platform/host.h"

#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace pixola;

constexpr launch::program workbenchprogram{
    "pixola-workbench", "0.1.0",
    "Usage: pixola-workbench [OPTION]... [PICTURE.pcx]\n"
    "A paint program on the PIXOLA library's tools, in a window. PICTURE is\n"
    "loaded if it is there and saved to with Ctrl+S; F1 lists the keys.\n"
    "\n"};

} // namespace

int main(int argc, char** argv)
{
    launch::choices c;
    std::string picture;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const auto own = [&picture](std::string_view a) {
        if (a.starts_with("-") || !picture.empty()) {
            return false;
        }
        picture = a;
        return true;
    };
    if (const int status = launch::parse(workbenchprogram, args, c, own); status >= 0) {
        return status;
    }
#ifdef PIXOLA_HAVE_SDL
    c.window.title = "PIXOLA Workbench";
#endif
    if (const int status = launch::install(workbenchprogram, c); status >= 0) {
        return status;
    }
    int status = 0;
    try {
        status = workbench::run(picture);
    } catch (const host::quit& q) {
        status = q.status;
    } catch (const std::exception& e) {
        std::cerr << "pixola-workbench: " << e.what() << '\n';
        status = 1;
    }
    host::current().onexit(status);
    return status;
}
