// The skyplink program: picks the backend from the options, runs the game
// and ends with its status.
#include "apps/skyplink/cli.h"
#include "game/skyplink.h"
#include "platform/host.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace pixola;

std::unique_ptr<std::istream> openscript(const std::string& name)
{
    if (name == "-") {
        return std::make_unique<std::istream>(std::cin.rdbuf());
    }
    if (name.empty()) {
        return std::make_unique<std::istringstream>();
    }
    std::error_code ec;
    if (std::filesystem::is_directory(name, ec)) {
        return nullptr; // opens, but reads as an empty script
    }
    auto f = std::make_unique<std::ifstream>(name);
    return *f ? std::move(f) : nullptr;
}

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
    skyplink::cli::choices c;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (const int status = skyplink::cli::parse(args, c, std::cout, std::cerr); status >= 0) {
        return status;
    }
    if (c.headless) {
        auto script = openscript(c.script);
        if (!script) {
            std::cerr << "skyplink: cannot read the script " << c.script << '\n';
            return 2;
        }
        host::use(headless::make(std::move(script), &std::cout, c.opts));
    } else {
#ifdef PIXOLA_HAVE_SDL
        skyplink::cli::settle(c, std::cerr);
        host::use(sdl::make(c.window));
#else
        std::cerr << "skyplink: this build has no window; run it with --headless\n";
        return 2;
#endif
    }
    return rungame();
}
