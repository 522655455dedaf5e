// The skyplink program: picks the backend from the options, runs the game
// and ends with its status.
#include "apps/launch/launch.h"
#include "game/skyplink.h"
#include "platform/host.h"

#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

namespace {

using namespace pixola;

constexpr launch::program skyplinkprogram{
    "skyplink", "0.1.0",
    "Usage: skyplink [OPTION]...\n"
    "A shooting-gallery game. With no options it opens a window.\n"
    "\n"};

int rungame()
{
    int status = 0;
    try {
        status = skyplink::gamemain();
    } catch (const host::quit& q) {
        status = q.status;
    } catch (const std::exception& e) {
        // The run time's error report: the program stops here.
        std::cerr << "skyplink: " << e.what() << '\n';
        status = 1;
    }
    host::current().onexit(status);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    launch::choices c;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (const int status = launch::parse(skyplinkprogram, args, c); status >= 0) {
        return status;
    }
    if (const int status = launch::install(skyplinkprogram, c); status >= 0) {
        return status;
    }
    return rungame();
}
