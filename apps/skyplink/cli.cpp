/*
 * Reads the skyplink command line and settings file into a choices record and builds the texts for
 * --help and the manual page. A window option is applied to the window settings at once and also
 * kept in a list, so that the list can be replayed after the settings file and the command line
 * wins. The two texts walk the same tables, one laying them out in columns, the other as man
 * markup. Parsing answers -1 to carry on or a status to end with; it installs no backend itself.
 */
#include "apps/skyplink/cli.h"

#include "game/skyplink.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace skyplink::cli {

namespace {

struct option {
    std::string_view flags;
    std::string_view value; // "" for a switch
    std::string_view help;
};

// Rows print in this order in both texts. The flags column is display text: parse compares the
// spellings itself, so '-h, --help' is one row here but two comparisons there, and a new option
// must be added in both places.
constexpr option own[] = {
    {"--headless", "", "run without a window or sound, input from a script, a trace of JSON lines on "
                       "standard output"},
    {"--script", "FILE", "the script of timed input (- reads standard input)"},
    {"--clock", "SECONDS", "the virtual clock's start, seconds since midnight"},
    {"--no-mouse", "", "run as if no mouse driver were installed"},
    {"--no-display", "", "run as if the display lacked the 256-colour mode"},
    {"-h, --help", "", "show this help and exit"},
    {"-v, --version", "", "show the version and exit"},
};

// A key or button has no value, so the printing code passes "" for it to helpline and manitem.
struct control {
    std::string_view what;
    std::string_view does;
};

// Read only inside the SDL blocks of helptext and manpage, since the controls belong to window
// runs.
constexpr control controller[] = {
    {"Start", "on the options screen: choose the controller and start (J, then Space)"},
    {"Back", "Esc: ends a round"},
    {"Stick, D-pad", "move the crosshair; a held D-pad moves it steadily"},
    {"A", "fire; at \"Play again\", play again"},
    {"B", "at \"Play again\", end the game"},
    {"A, B, Start, Back", "end the end screen"},
};

constexpr control hostkeys[] = {
    {"F12", "save a screenshot (its path is printed)"},
    {"Alt+Enter", "toggle fullscreen"},
    {"Ctrl+F10", "let a grabbed mouse go (a click grabs it again)"},
};

int usageerror(std::ostream& err, const std::string& message)
{
    err << "skyplink: " << message << "\nTry 'skyplink --help' for more information.\n";
    return 2;
}

bool clockvalue(std::string_view s, double& out)
{
    // The whole text must be used up, so '3600' and '0.5' pass while '12:00' stops at the colon
    // and fails. Exactly 86400, a full day, is out of range.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size() && out >= 0 && out < 86400;
}

std::string_view trimmed(std::string_view s)
{
    // A text of nothing but blanks is caught first, because substr would throw when given npos as
    // its start.
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// "  flags VALUE" padded to a column, then the help wrapped under it.
void helpline(std::ostream& out, std::string_view flags, std::string_view value, std::string_view help)
{
    constexpr std::size_t column = 24, width = 79;
    std::string left = "  " + std::string(flags);
    if (!value.empty()) {
        left += " " + std::string(value);
    }
    out << left;
    std::size_t at = left.size();
    // 'A, B, Start, Back' with its indent takes 19 characters and gets 5 spaces. At 24 or more the
    // help starts on a line of its own, which also keeps column - at from going below zero in an
    // unsigned type.
    if (at + 1 > column) {
        out << '\n';
        at = 0;
    }
    out << std::string(column - at, ' ');
    at = column;
    std::istringstream words{std::string(help)};
    std::string word;
    bool first = true;
    while (words >> word) {
        if (!first && at + 1 + word.size() > width) {
            out << '\n' << std::string(column, ' ');
            // The count restarts at the indent, which leaves 79 - 24 = 55 characters for words on
            // a line.
            at = column;
        } else if (!first) {
            out << ' ';
            ++at;
        }
        out << word;
        at += word.size();
        first = false;
    }
    out << '\n';
}

// man(7) text: backslashes and hyphens escaped.
std::string roff(std::string_view s)
{
    std::string out;
    for (char ch : s) {
        if (ch == '\\') {
            // A backslash starts an escape in man markup, so a printed one has to be written as an
            // escape itself.
            out += "\\e";
        } else if (ch == '-') {
            out += "\\-";
        } else {
            out += ch;
        }
    }
    return out;
}

void manitem(std::ostream& out, std::string_view flags, std::string_view value, std::string_view help)
{
    out << ".TP\n";
    if (value.empty()) {
        out << ".B " << roff(flags);
    } else {
        // For --clock the flag comes out bold and SECONDS italic; the space before the closing
        // quote is what keeps them apart.
        out << ".BI \"" << roff(flags) << " \" " << value;
    }
    out << '\n' << roff(help) << '\n';
}

#ifdef PIXOLA_HAVE_SDL
// The value of a window setting: after '=', or the next argument.
int windowoption(const std::vector<std::string_view>& args, std::size_t& i, choices& c, std::ostream& err)
{
    // parse sends only arguments that start with '--' here, so dropping two characters stays in
    // range.
    std::string_view name = args[i].substr(2);
    std::optional<std::string_view> value;
    if (const auto eq = name.find('='); eq != std::string_view::npos) {
        value = name.substr(eq + 1);
        name = name.substr(0, eq);
    }
    const pixola::sdl::setting* s = pixola::sdl::findsetting(name);
    if (s == nullptr) {
        return usageerror(err, "unknown option '" + std::string(args[i]) + "'");
    }
    if (s->value.empty() && value) {
        return usageerror(err, "--" + std::string(name) + " takes no value");
    }
    // A missing value is taken from the next argument whatever it looks like, even one that starts
    // with '--'.
    if (!s->value.empty() && !value) {
        if (i + 1 >= args.size()) {
            return usageerror(err, "--" + std::string(name) + " needs a value");
        }
        value = args[++i];
    }
    if (const std::string why = pixola::sdl::applysetting(name, value, c.window); !why.empty()) {
        return usageerror(err, why);
    }
    // name and value are views; the list keeps copies, and only of settings that applysetting
    // accepted.
    c.given.emplace_back(std::string(name), value ? std::optional<std::string>(*value) : std::nullopt);
    return -1;
}
#endif

} // namespace

int parse(const std::vector<std::string_view>& args, choices& c, std::ostream& out, std::ostream& err)
{
    bool headlessonly = false; // an option that means nothing with a window
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto a = args[i];
        // Answered on the spot: arguments after it are not looked at, but a mistake before it has
        // already ended the run with 2.
        if (a == "-h" || a == "--help") {
            out << helptext();
            return 0;
        }
        if (a == "-v" || a == "--version") {
            out << "skyplink " << version << "\n";
            return 0;
        }
        if (a == "--headless") {
            c.headless = true;
        } else if (a == "--script" || a == "--clock") {
            // The whole argument is compared, so the value must be a separate argument and not
            // follow an '='.
            if (i + 1 >= args.size()) {
                return usageerror(err, std::string(a) + " needs a value");
            }
            const auto v = args[++i];
            if (a == "--script") {
                c.script = v;
            } else if (!clockvalue(v, c.opts.clock)) {
                return usageerror(err, "--clock wants seconds from 0 to 86399, not '" + std::string(v) + "'");
            }
            headlessonly = true;
        } else if (a == "--no-mouse" || a == "--no-display") {
            (a == "--no-mouse" ? c.opts.mouse : c.opts.display) = false;
            headlessonly = true;
#ifdef PIXOLA_HAVE_SDL
        } else if (a.starts_with("--")) {
            // i goes in by reference, as the option may use up one more argument for its value.
            if (const int status = windowoption(args, i, c, err); status >= 0) {
                return status;
            }
#endif
        } else {
            return usageerror(err, "unknown option '" + std::string(a) + "'");
        }
    }
    // Held back to the end, so '--clock 60 --headless' works as well as the other order.
    if (headlessonly && !c.headless) {
        return usageerror(err, "--script, --clock, --no-mouse and --no-display go with --headless");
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
    // XDG_CONFIG_HOME counts only as an absolute path; otherwise a HOME of /home/me gives
    // /home/me/.config/skyplink/skyplink.cfg. With neither set the path is empty and settle finds
    // nothing to read.
    std::string base = xdg != nullptr && *xdg == '/' ? xdg : home != nullptr ? std::string(home) + "/.config" : "";
    return base.empty() ? "" : base + "/skyplink/skyplink.cfg";
}

void readsettings(std::istream& in, const std::string& name, choices& c, std::ostream& err)
{
    std::string text;
    // Blank lines and comments are counted too, so the number in a message matches what an editor
    // shows.
    for (int line = 1; std::getline(in, text); ++line) {
        const std::string_view s = trimmed(text);
        if (s.empty() || s.front() == '#') {
            continue;
        }
        // The first '=' splits the line: 'a = b=c' gives the key 'a' and the value 'b=c'. A '#'
        // after the value is part of the value.
        const auto eq = s.find('=');
        const std::string_view key = trimmed(s.substr(0, eq));
        std::string why;
        if (eq == std::string_view::npos) {
            why = "expected 'name = value'";
        } else if (key == "config") {
            // The path has been chosen and the file opened by now, so the setting would come too
            // late.
            why = "a settings file cannot name another";
        } else {
            why = pixola::sdl::applysetting(key, trimmed(s.substr(eq + 1)), c.window);
        }
        if (!why.empty()) {
            err << "skyplink: " << name << ":" << line << ": " << why << " (line skipped)\n";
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
        // A file asked for by name deserves a message; a missing default file passes without a
        // word.
        err << "skyplink: cannot read the settings file " << path << '\n';
    }
    // The results are dropped because the same settings were accepted once during parsing.
    for (const auto& [name, value] : c.given) {
        pixola::sdl::applysetting(name, value, c.window);
    }
}
#endif

std::string helptext()
{
    std::ostringstream out;
    out << "Usage: skyplink [OPTION]...\n"
           "A shooting-gallery game. With no options it opens a window.\n\n";
    for (const option& o : own) {
        helpline(out, o.flags, o.value, o.help);
    }
#ifdef PIXOLA_HAVE_SDL
    out << "\nWindow options (also as 'name = value' lines of the settings file; a\n"
           "switch there is 'name = yes' or 'name = no'; the command line wins):\n";
    // These rows come from the SDL backend's own table, so a new setting shows up in both texts
    // without a change here.
    for (const auto& s : pixola::sdl::settings()) {
        helpline(out, "--" + std::string(s.name), s.value, s.help);
    }
    out << "\nGame controller:\n";
    for (const control& k : controller) {
        helpline(out, k.what, "", k.does);
    }
    out << "\nKeys in the window:\n";
    for (const control& k : hostkeys) {
        helpline(out, k.what, "", k.does);
    }
#endif
    return out.str();
}

std::string manpage()
{
    std::ostringstream out;
    // These literal texts do not go through roff, so their hyphens are escaped by hand.
    out << ".TH SKYPLINK 6 \"\" \"skyplink " << version << "\" \"Games\"\n"
        << ".SH NAME\nskyplink \\- a shooting\\-gallery game\n"
        << ".SH SYNOPSIS\n.B skyplink\n[\\fIOPTION\\fR]...\n"
        << ".SH DESCRIPTION\nTargets drift down a gradient sky; move the crosshair along the ground "
           "with the mouse or a game controller and fire. With no options the game opens a window.\n"
        << ".SH OPTIONS\n";
    for (const option& o : own) {
        manitem(out, o.flags, o.value, o.help);
    }
#ifdef PIXOLA_HAVE_SDL
    out << ".SH WINDOW OPTIONS\nEach is also a line \\fIname\\fR = \\fIvalue\\fR of the settings file "
           "(a switch there is \\fIname\\fR = yes or no); the command line wins over the file.\n";
    for (const auto& s : pixola::sdl::settings()) {
        manitem(out, "--" + std::string(s.name), s.value, s.help);
    }
    out << ".SH GAME CONTROLLER\n";
    for (const control& k : controller) {
        manitem(out, k.what, "", k.does);
    }
    out << ".SH KEYS\n";
    for (const control& k : hostkeys) {
        manitem(out, k.what, "", k.does);
    }
    // Must agree with the path settingspath builds.
    out << ".SH FILES\n.TP\n.I $XDG_CONFIG_HOME/skyplink/skyplink.cfg\n"
           "The settings file (\\fI~/.config\\fR when XDG_CONFIG_HOME is unset).\n";
#endif
    return out.str();
}

} // namespace skyplink::cli
