/*
 * Takes a program from its command line to an installed backend, and turns the end of its run into
 * an exit status. start calls parse, which fills one choices object: a result of 0 or more is the
 * exit status, -1 means carry on. A headless run then opens its script and traces to standard
 * output, while a window run goes through settle, which reads the settings file into c.window and
 * puts the command line's settings back on top. settle relies on what parse has recorded, so parse
 * must come first.
 */
#include "apps/launch/launch.h"

#include "platform/host.h"
#include "platform/services/files.h"
#include "platform/services/newfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

// The 2 travels back through parse and start as the exit status, so callers return this result
// directly.
int usage_error(const choices& c, std::ostream& err, const std::string& message)
{
    err << c.prog->name << ": " << message << "\nTry '" << c.prog->name << " --help' for more information.\n";
    return 2;
}

bool clock_value(std::string_view s, double& out)
{
    // from_chars stops at the first character it cannot use, so p must have reached the end: "12x"
    // fails, "1e3" gives 1000. NaN fails both comparisons. out may already be changed when the
    // answer is false.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size() && out >= 0 && out < 86400;
}

// The program's own argument, or a mistake.
int argument(std::string_view a, choices& c, std::ostream& err)
{
    // An empty prog->argument means the program takes none, so a bare word is refused like a
    // dashed one. Without a window build, unknown "--" words end up here too.
    if (a.starts_with("-") || c.prog->argument.empty()) {
        return usage_error(c, err, "unknown option '" + std::string(a) + "'");
    }
    if (!c.argument.empty()) {
        return usage_error(
            c, err, "one " + std::string(c.prog->argument) + " at most, not also '" + std::string(a) + "'");
    }
    c.argument = a;
    return -1;
}

#ifdef PIXOLA_HAVE_SDL
std::string_view trimmed(std::string_view s)
{
    // '\r' counts as blank, so files with CRLF line ends read the same.
    const auto first = s.find_first_not_of(" \t\r");
    // For blank text substr would be given npos as its start, and throw.
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The value of a window setting: after '=', or the next argument.
int window_option(const std::vector<std::string_view>& args, std::size_t& i, choices& c, std::ostream& err)
{
    // "--x=5" splits into x and 5. "--x=" gives a value that is present but empty, which is not
    // the same as no value.
    std::string_view name = args[i].substr(2);
    std::optional<std::string_view> value;
    if (const auto eq = name.find('='); eq != std::string_view::npos) {
        value = name.substr(eq + 1);
        name = name.substr(0, eq);
    }
    const sdl::setting* s = sdl::findsetting(name);
    if (s == nullptr) {
        return usage_error(c, err, "unknown option '" + std::string(args[i]) + "'");
    }
    if (s->value.empty() && value) {
        return usage_error(c, err, "--" + std::string(name) + " takes no value");
    }
    if (!s->value.empty() && !value) {
        if (i + 1 >= args.size()) {
            return usage_error(c, err, "--" + std::string(name) + " needs a value");
        }
        // The next argument is taken whatever it looks like, even with a leading dash. Moving i on
        // keeps parse from reading it a second time.
        value = args[++i];
    }
    // Applying the setting now checks it while the command line can still be refused.
    if (const std::string why = sdl::applysetting(name, value, c.window); !why.empty()) {
        return usage_error(c, err, why);
    }
    c.given.emplace_back(std::string(name), value ? std::optional<std::string>(*value) : std::nullopt);
    return -1;
}
#endif

std::unique_ptr<std::istream> open_script(const std::string& name)
{
    if (name == "-") {
        // The new stream borrows std::cin's buffer and does not own it, so destroying it leaves
        // std::cin intact.
        return std::make_unique<std::istream>(std::cin.rdbuf());
    }
    // No script given counts as an empty one; nullptr is kept for failure, which start reports.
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
            out << help_text(*c.prog);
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
                return usage_error(c, err, std::string(a) + " needs a value");
            }
            const auto v = args[++i];
            if (a == "--script") {
                c.script = v;
            } else if (!clock_value(v, c.opts.clock)) {
                return usage_error(c, err,
                                   "--clock wants seconds from 0 to 86399, not '" + std::string(v) + "'");
            }
            headlessonly = true;
        } else if (a == "--no-mouse" || a == "--no-display") {
            (a == "--no-mouse" ? c.opts.mouse : c.opts.display) = false;
            headlessonly = true;
#ifdef PIXOLA_HAVE_SDL
        } else if (a.starts_with("--")) {
            status = window_option(args, i, c, err);
#endif
        } else {
            status = argument(a, c, err);
        }
        if (status >= 0) {
            return status;
        }
    }
    // Checked after the loop so that --headless may stand before or after the options that need
    // it.
    if (headlessonly && !c.headless) {
        return usage_error(c, err, "--script, --clock, --no-mouse and --no-display go with --headless");
    }
    return -1;
}

#ifdef PIXOLA_HAVE_SDL
std::string settings_path(const choices& c)
{
    if (!c.window.configfile.empty()) {
        return c.window.configfile;
    }
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // An XDG_CONFIG_HOME that is not an absolute path is ignored and HOME is used instead. With
    // neither, base stays empty and so does the result.
    std::string base = xdg != nullptr && *xdg == '/' ? xdg
                       : home != nullptr             ? std::string(home) + "/.config"
                                                     : "";
    const std::string name(c.prog->name);
    return base.empty() ? "" : base + "/" + name + "/" + name + ".cfg";
}

namespace {

// The messages in read_settings spell out this limit and the next one, so change them together.
constexpr std::size_t settings_bytes = 1 << 20;
constexpr std::size_t settings_line = 4096;
constexpr std::size_t shown_chars = 60;

// Text as a message may show it: bytes outside printable ASCII (and the
// backslash) as \xNN, so that no escape sequence reaches the terminal; cut
// at limit characters.
std::string escaped(std::string_view text, std::size_t limit = std::string::npos)
{
    std::string out;
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        std::string one(1, ch);
        if (b < 0x20 || b > 0x7E || b == '\\') {
            constexpr std::string_view hex = "0123456789abcdef";
            one = std::string("\\x") + hex[b >> 4] + hex[b & 15];
        }
        // An escape goes in whole or not at all, and limit counts the output: with 60, a \x1b
        // after 57 characters is dropped for "...", which itself comes on top of the limit.
        if (out.size() + one.size() > limit) {
            return out + "...";
        }
        out += one;
    }
    return out;
}

// Part of a line of a settings file as a message shows it.
std::string shown(std::string_view text) { return escaped(text, shown_chars); }

// What is wrong with one line of a settings file, or nothing. A value is
// never repeated: it may be something meant to stay unsaid.
std::string line_fault(std::string_view s, choices& c)
{
    // Only the first '=' divides the line, so "a = b=c" sets a to "b=c".
    const auto eq = s.find('=');
    if (eq == std::string_view::npos) {
        return "expected 'name = value'";
    }
    const std::string_view key = trimmed(s.substr(0, eq));
    if (key == "config") {
        return "a settings file cannot name another";
    }
    if (sdl::findsetting(key) == nullptr) {
        return "no setting '" + shown(key) + "'";
    }
    const std::string_view value = trimmed(s.substr(eq + 1));
    std::string why = sdl::applysetting(key, value, c.window);
    const std::string quoted = "'" + std::string(value) + "'";
    // The replacement holds no quote mark, so searching on from the same place cannot match inside
    // it and the loop ends.
    for (auto at = why.find(quoted); !value.empty() && at != std::string::npos; at = why.find(quoted, at)) {
        why.replace(at, quoted.size(), "the value given");
    }
    return shown(why);
}

} // namespace

void read_settings(std::istream& in, const std::string& name, choices& c, std::ostream& err)
{
    const std::string said = std::string(c.prog->name) + ": " + escaped(name);
    // One byte more than the limit: filling it proves the text is too long, while exactly 1 MiB
    // still passes.
    std::string text(settings_bytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > settings_bytes) {
        err << said << ": larger than 1 MiB (file skipped)\n";
        return;
    }
    std::string_view rest(text);
    if (rest.starts_with("\xEF\xBB\xBF")) {
        rest.remove_prefix(3); // a UTF-8 byte-order mark
    }
    for (int line = 1; !rest.empty(); ++line) {
        // A last line without a newline ends at the end of the text. The same clamp on end + 1
        // below keeps remove_prefix within the view: for a final "b", end is 1 and 1 byte goes,
        // not 2.
        const auto end = std::min(rest.find('\n'), rest.size());
        const std::string_view raw = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        std::string why;
        // Measured before trimming, so blanks and a '\r' count towards the length.
        if (raw.size() > settings_line) {
            why = "longer than 4096 bytes";
        } else if (const std::string_view s = trimmed(raw); !s.empty() && s.front() != '#') {
            why = line_fault(s, c);
        }
        if (!why.empty()) {
            err << said << ":" << line << ": " << why << " (line skipped)\n";
        }
    }
}

void settle(choices& c, std::ostream& err)
{
    const std::string path = settings_path(c);
    const bool named = !c.window.configfile.empty();
    const std::string said = std::string(c.prog->name) + ": the settings file " + escaped(path);
    // Only a plain file is read, and the open never waits: a pipe or a
    // device there says what it is and is skipped.
    const new_file::landing at = new_file::follow(path);
    const int fd =
        at.kind == filekind::plain ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) : -1;
    struct stat st {};
    // Asked again of the open descriptor, since the path may lead to something else by now than
    // when follow looked.
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        std::string text(settings_bytes + 1, '\0');
        std::size_t got = 0;
        // read may return less than asked for, so it is repeated until the end, an error or a full
        // buffer. The buffer's spare byte lets read_settings notice a file over the limit.
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n <= 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        text.resize(got);
        std::istringstream in(text);
        read_settings(in, path, c, err);
    } else if (at.kind != filekind::plain && at.kind != filekind::missing) {
        err << said << " " << kindtext(at.kind) << " (skipped)\n";
    } else if (named) {
        err << c.prog->name << ": cannot read the settings file " << escaped(path) << '\n';
    }
    if (fd >= 0) {
        ::close(fd);
    }
    // parse applied these once and the file may have overwritten them: a setting given as 3, with
    // 2 in the file, goes 3, 2, 3. They were accepted then, so the result is not looked at.
    for (const auto& [name, value] : c.given) {
        sdl::applysetting(name, value, c.window);
    }
}
#endif

int start(int argc, char** argv, choices& c)
{
    // The views point into argv and are used only during parse; what has to last is copied into c.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (const int status = parse(args, c, std::cout, std::cerr); status >= 0) {
        return status;
    }
    if (c.headless) {
        auto script = open_script(c.script);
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
    return usage_error(c, std::cerr, "this build has no window; run it with --headless");
#endif
}

// A stream keeps its failed state, so a write that failed earlier still shows here. Only a status
// of 0 becomes 1; a status of 3 stays 3.
int finish(const choices& c, int status)
{
    // The backend has said so on standard error when the write failed.
    return c.headless && !std::cout && status == 0 ? 1 : status;
}

} // namespace pixola::launch
