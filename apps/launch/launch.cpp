#include "apps/launch/launch.h"

#include "platform/host.h"

#include <charconv>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

namespace pixola::launch {

namespace {

int usageerror(const choices& c, std::ostream& err, const std::string& message)
{
    err << c.prog->name << ": " << message << "\nTry '" << c.prog->name << " --help' for more information.\n";
    return 2;
}

bool clockvalue(std::string_view s, double& out)
{
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size() && out >= 0 && out < 86400;
}

// The program's own argument, or a mistake.
int argument(std::string_view a, choices& c, std::ostream& err)
{
    if (a.starts_with("-") || c.prog->argument.empty()) {
        return usageerror(c, err, "unknown option '" + std::string(a) + "'");
    }
    if (!c.argument.empty()) {
        return usageerror(c, err, "one " + std::string(c.prog->argument) + " at most, not also '" + std::string(a) + "'");
    }
    c.argument = a;
    return -1;
}

#ifdef PIXOLA_HAVE_SDL
std::string_view trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The value of a window setting: after '=', or the next argument.
int windowoption(const std::vector<std::string_view>& args, std::size_t& i, choices& c, std::ostream& err)
{
    std::string_view name = args[i].substr(2);
    std::optional<std::string_view> value;
    if (const auto eq = name.find('='); eq != std::string_view::npos) {
        value = name.substr(eq + 1);
        name = name.substr(0, eq);
    }
    const sdl::setting* s = sdl::findsetting(name);
    if (s == nullptr) {
        return usageerror(c, err, "unknown option '" + std::string(args[i]) + "'");
    }
    if (s->value.empty() && value) {
        return usageerror(c, err, "--" + std::string(name) + " takes no value");
    }
    if (!s->value.empty() && !value) {
        if (i + 1 >= args.size()) {
            return usageerror(c, err, "--" + std::string(name) + " needs a value");
        }
        value = args[++i];
    }
    if (const std::string why = sdl::applysetting(name, value, c.window); !why.empty()) {
        return usageerror(c, err, why);
    }
    c.given.emplace_back(std::string(name), value ? std::optional<std::string>(*value) : std::nullopt);
    return -1;
}
#endif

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

int parse(const std::vector<std::string_view>& args, choices& c, std::ostream& out, std::ostream& err)
{
    bool headlessonly = false; // an option that means nothing with a window
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto a = args[i];
        int status = -1;
        if (a == "-h" || a == "--help") {
            out << helptext(*c.prog);
            return 0;
        }
        if (a == "-v" || a == "--version") {
            out << c.prog->name << ' ' << c.prog->version << '\n';
            return 0;
        }
        if (a == "--headless") {
            c.headless = true;
        } else if (a == "--script" || a == "--clock") {
            if (i + 1 >= args.size()) {
                return usageerror(c, err, std::string(a) + " needs a value");
            }
            const auto v = args[++i];
            if (a == "--script") {
                c.script = v;
            } else if (!clockvalue(v, c.opts.clock)) {
                return usageerror(c, err, "--clock wants seconds from 0 to 86399, not '" + std::string(v) + "'");
            }
            headlessonly = true;
        } else if (a == "--no-mouse" || a == "--no-display") {
            (a == "--no-mouse" ? c.opts.mouse : c.opts.display) = false;
            headlessonly = true;
#ifdef PIXOLA_HAVE_SDL
        } else if (a.starts_with("--")) {
            status = windowoption(args, i, c, err);
#endif
        } else {
            status = argument(a, c, err);
        }
        if (status >= 0) {
            return status;
        }
    }
    if (headlessonly && !c.headless) {
        return usageerror(c, err, "--script, --clock, --no-mouse and --no-display go with --headless");
    }
    return -1;
}

#ifdef PIXOLA_HAVE_SDL
std::string settingspath(const choices& c)
{
    if (!c.window.configfile.empty()) {
        return c.window.configfile;
    }
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    std::string base = xdg != nullptr && *xdg == '/' ? xdg : home != nullptr ? std::string(home) + "/.config" : "";
    const std::string name(c.prog->name);
    return base.empty() ? "" : base + "/" + name + "/" + name + ".cfg";
}

void readsettings(std::istream& in, const std::string& name, choices& c, std::ostream& err)
{
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        const std::string_view s = trimmed(text);
        if (s.empty() || s.front() == '#') {
            continue;
        }
        const auto eq = s.find('=');
        const std::string_view key = trimmed(s.substr(0, eq));
        std::string why;
        if (eq == std::string_view::npos) {
            why = "expected 'name = value'";
        } else if (key == "config") {
            why = "a settings file cannot name another";
        } else {
            why = sdl::applysetting(key, trimmed(s.substr(eq + 1)), c.window);
        }
        if (!why.empty()) {
            err << c.prog->name << ": " << name << ":" << line << ": " << why << " (line skipped)\n";
        }
    }
}

void settle(choices& c, std::ostream& err)
{
    const std::string path = settingspath(c);
    std::ifstream in(path);
    if (in) {
        readsettings(in, path, c, err);
    } else if (!c.window.configfile.empty()) {
        err << c.prog->name << ": cannot read the settings file " << path << '\n';
    }
    for (const auto& [name, value] : c.given) {
        sdl::applysetting(name, value, c.window);
    }
}
#endif

int start(int argc, char** argv, choices& c)
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (const int status = parse(args, c, std::cout, std::cerr); status >= 0) {
        return status;
    }
    if (c.headless) {
        auto script = openscript(c.script);
        if (!script) {
            std::cerr << c.prog->name << ": cannot read the script " << c.script << '\n';
            return 2;
        }
        // A reader that went away makes the trace's writes fail (see finish)
        // instead of killing the program without a word.
        std::signal(SIGPIPE, SIG_IGN);
        host::use(headless::make(std::move(script), &std::cout, c.opts));
        return -1;
    }
#ifdef PIXOLA_HAVE_SDL
    settle(c, std::cerr);
    c.window.name = c.prog->name;
    host::use(sdl::make(c.window));
    return -1;
#else
    return usageerror(c, std::cerr, "this build has no window; run it with --headless");
#endif
}

int finish(const choices& c, int status)
{
    // The backend has said so on standard error when the write failed.
    return c.headless && !std::cout && status == 0 ? 1 : status;
}

} // namespace pixola::launch
