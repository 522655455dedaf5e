// The skyplink program: picks the backend from the options, runs the game
// and ends with its status.
#include "game/skyplink.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/host.h"

#include <charconv>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#if defined(PIXOLA_HAVE_SDL) && __has_include("platform/sdl/sdlbackend.h")
#include "platform/sdl/sdlbackend.h"
#define SKYPLINK_WINDOW 1
#endif

namespace {

using namespace pixola;

constexpr const char* usagetext =
    "Usage: skyplink [OPTION]...\n"
    "A shooting-gallery game. With no options it opens a window.\n"
    "\n"
    "  --headless         run without a window or sound, input from a script,\n"
    "                     a trace of JSON lines on standard output\n"
    "  --script FILE      the script of timed input (- reads standard input)\n"
    "  --clock SECONDS    the virtual clock's start, seconds since midnight\n"
    "  --no-mouse         run as if no mouse driver were installed\n"
    "  --no-display       run as if the display lacked the 256-colour mode\n"
    "  -h, --help         show this help and exit\n"
    "  -v, --version      show the version and exit\n";

struct choices {
    bool headless = false;
    bool headlessonly = false; // an option that means nothing with a window
    std::string script;
    headless::options opts;
#ifdef SKYPLINK_WINDOW
    sdl::config window;
#endif
};

int usageerror(const std::string& message)
{
    std::cerr << "skyplink: " << message << "\nTry 'skyplink --help' for more information.\n";
    return 2;
}

bool clockvalue(std::string_view s, double& out)
{
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size() && out >= 0 && out < 86400;
}

// Fills c from the arguments; a status to end with at once, or -1 to run.
int parse(const std::vector<std::string_view>& args, choices& c)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto a = args[i];
        const bool hasvalue = i + 1 < args.size();
        if (a == "-h" || a == "--help") {
            std::cout << usagetext;
#ifdef SKYPLINK_WINDOW
            std::cout << "\nWindow options:\n" << sdl::usage();
#endif
            return 0;
        }
        if (a == "-v" || a == "--version") {
            std::cout << "skyplink " << skyplink::version << "\n";
            return 0;
        }
        if (a == "--headless") {
            c.headless = true;
        } else if (a == "--script" || a == "--clock") {
            if (!hasvalue) {
                return usageerror(std::string(a) + " needs a value");
            }
            const auto v = args[++i];
            if (a == "--script") {
                c.script = v;
            } else if (!clockvalue(v, c.opts.clock)) {
                return usageerror("--clock wants seconds from 0 to 86399, not '" + std::string(v) + "'");
            }
            c.headlessonly = true;
        } else if (a == "--no-mouse" || a == "--no-display") {
            (a == "--no-mouse" ? c.opts.mouse : c.opts.display) = false;
            c.headlessonly = true;
#ifdef SKYPLINK_WINDOW
        } else if (sdl::parseoption(a, c.window)) {
#endif
        } else {
            return usageerror("unknown option '" + std::string(a) + "'");
        }
    }
    if (c.headlessonly && !c.headless) {
        return usageerror("--script, --clock, --no-mouse and --no-display go with --headless");
    }
    return -1;
}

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
    choices c;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (const int status = parse(args, c); status >= 0) {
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
#ifdef SKYPLINK_WINDOW
        host::use(sdl::make(c.window));
#else
        return usageerror("this build has no window; run it with --headless");
#endif
    }
    return rungame();
}
