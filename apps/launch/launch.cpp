#include "apps/launch/launch.h"

#include "platform/host.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

namespace pixola::launch {

namespace {

constexpr const char* sharedusage =
    "  --headless         run without a window or sound, input from a script,\n"
    "                     a trace of JSON lines on standard output\n"
    "  --script FILE      the script of timed input (- reads standard input)\n"
    "  --clock SECONDS    the virtual clock's start, seconds since midnight\n"
    "  --no-mouse         run as if no mouse driver were installed\n"
    "  --no-display       run as if the display lacked the 256-colour mode\n"
    "  -h, --help         show this help and exit\n"
    "  -v, --version      show the version and exit\n";

bool clockvalue(std::string_view s, double& out)
{
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size() && out >= 0 && out < 86400;
}

void help(const program& p)
{
    std::cout << p.usage << sharedusage;
#ifdef PIXOLA_HAVE_SDL
    std::cout << "\nWindow options:\n";
    for (const sdl::setting& o : sdl::settings()) {
        std::string left = "  --" + std::string(o.name) + (o.value.empty() ? "" : "=" + std::string(o.value));
        left.resize(std::max<std::size_t>(left.size() + 1, 22), ' ');
        std::cout << left << o.help << '\n';
    }
#endif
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

} // namespace

int usageerror(const program& p, const std::string& message)
{
    std::cerr << p.name << ": " << message << "\nTry '" << p.name << " --help' for more information.\n";
    return 2;
}

int parse(const program& p, const std::vector<std::string_view>& args, choices& c,
          const std::function<bool(std::string_view)>& own)
{
    bool headlessonly = false; // an option that means nothing with a window
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto a = args[i];
        if (a == "-h" || a == "--help") {
            help(p);
            return 0;
        }
        if (a == "-v" || a == "--version") {
            std::cout << p.name << ' ' << p.version << '\n';
            return 0;
        }
        if (a == "--headless") {
            c.headless = true;
        } else if (a == "--script" || a == "--clock") {
            if (i + 1 >= args.size()) {
                return usageerror(p, std::string(a) + " needs a value");
            }
            const auto v = args[++i];
            if (a == "--script") {
                c.script = v;
            } else if (!clockvalue(v, c.opts.clock)) {
                return usageerror(p, "--clock wants seconds from 0 to 86399, not '" + std::string(v) + "'");
            }
            headlessonly = true;
        } else if (a == "--no-mouse" || a == "--no-display") {
            (a == "--no-mouse" ? c.opts.mouse : c.opts.display) = false;
            headlessonly = true;
#ifdef PIXOLA_HAVE_SDL
        } else if (sdl::parseoption(a, c.window)) {
#endif
        } else if (!own || !own(a)) {
            return usageerror(p, "unknown option '" + std::string(a) + "'");
        }
    }
    if (headlessonly && !c.headless) {
        return usageerror(p, "--script, --clock, --no-mouse and --no-display go with --headless");
    }
    return -1;
}

int install(const program& p, const choices& c)
{
    if (c.headless) {
        auto script = openscript(c.script);
        if (!script) {
            std::cerr << p.name << ": cannot read the script " << c.script << '\n';
            return 2;
        }
        host::use(headless::make(std::move(script), &std::cout, c.opts));
        return -1;
    }
#ifdef PIXOLA_HAVE_SDL
    host::use(sdl::make(c.window));
    return -1;
#else
    return usageerror(p, "this build has no window; run it with --headless");
#endif
}

} // namespace pixola::launch
