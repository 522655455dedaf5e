// --help and the manual page, from one walk of the same tables.
#include "apps/launch/launch.h"

#include <cctype>
#include <sstream>

namespace pixola::launch {

namespace {

// These go into both texts in every build. parse does not read this table, so a new option needs a
// branch there as well.
constexpr entry shared[] = {
    {"--headless", "",
     "run without a window or sound, input from a script, a trace of JSON lines on "
     "standard output"},
    {"--script", "FILE", "the script of timed input (- reads standard input)"},
    {"--clock", "SECONDS", "the virtual clock's start, seconds since midnight"},
    {"--no-mouse", "", "run as if no mouse driver were installed"},
    {"--no-display", "", "run as if the display lacked the 256-colour mode"},
    {"-h, --help", "", "show this help and exit"},
    {"-v, --version", "", "show the version and exit"},
};

// "  what VALUE" padded to a column, then the help wrapped under it.
void helpline(std::ostream& out, std::string_view what, std::string_view value, std::string_view help)
{
    // Help text starts after 24 characters, and a line holds at most 79.
    constexpr std::size_t column = 24, width = 79;
    std::string left = "  " + std::string(what);
    if (!value.empty()) {
        left += " " + std::string(value);
    }
    out << left;
    std::size_t at = left.size();
    // At least one space must separate the two parts, so a left part of 24 or more gets its own
    // line. This also keeps column - at from wrapping round, as both are unsigned. "  --clock
    // SECONDS" is 17 long and gets 7 spaces.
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
        // The 1 is the space before the word: at 74, a word of 4 just fits and one of 5 moves
        // down. The first word is never moved, since that would leave an empty line behind.
        if (!first && at + 1 + word.size() > width) {
            out << '\n' << std::string(column, ' ');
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
    // A bare backslash would start a roff escape, and a bare hyphen may be set as a typographic
    // one that cannot be copied as an option.
    for (char ch : s) {
        if (ch == '\\') {
            out += "\\e";
        } else if (ch == '-') {
            out += "\\-";
        } else {
            out += ch;
        }
    }
    return out;
}

void man_item(std::ostream& out, std::string_view what, std::string_view value, std::string_view help)
{
    out << ".TP\n";
    if (value.empty()) {
        out << ".B " << roff(what);
    } else {
        // .BI sets its arguments in bold and italic by turns with no space between them, so the
        // space sits inside the quotes: .BI "\-\-script " FILE.
        out << ".BI \"" << roff(what) << " \" " << value;
    }
    out << '\n' << roff(help) << '\n';
}

std::string upper(std::string_view s)
{
    std::string out(s);
    for (char& ch : out) {
        // toupper is undefined for negative values other than EOF, which a plain char could be,
        // hence the cast through unsigned char.
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    return out;
}

#ifdef PIXOLA_HAVE_SDL
// A setting's help; the settings file's default path is the program's own.
std::string setting_help(const program& p, const sdl::setting& s)
{
    // The settings table serves every program and cannot know this one's name, so only this
    // entry's help is built here.
    if (s.name != "config") {
        return std::string(s.help);
    }
    const std::string name(p.name);
    return "the settings file (default $XDG_CONFIG_HOME/" + name + "/" + name + ".cfg)";
}
#endif

// How --help or the manual page writes each line and heading of the tables.
struct option_layout {
    // The views may point at temporaries of walk_options, so an item has to write them out and not
    // keep them.
    void (*item)(std::ostream&, std::string_view what, std::string_view value, std::string_view help);
    std::string_view window_heading; // before the window options
    void (*heading)(std::ostream&, const section&);
};

void help_heading(std::ostream& out, const section& s) { out << '\n' << s.title << ":\n"; }

void man_heading(std::ostream& out, const section& s) { out << ".SH " << s.man_title << '\n'; }

constexpr option_layout help_layout{
    helpline,
    "\nWindow options (also as 'name = value' lines of the settings file; a\n"
    "switch there is 'name = yes' or 'name = no'; the command line wins):\n",
    help_heading,
};

constexpr option_layout man_layout{
    man_item,
    ".SH WINDOW OPTIONS\nEach is also a line \\fIname\\fR = \\fIvalue\\fR of the settings file "
    "(a switch there is \\fIname\\fR = yes or no); the command line wins over the file.\n",
    man_heading,
};

// The shared options, then (window runs) the window options and the program's
// own sections, in the same order for both texts.
void walk_options(std::ostream& out, [[maybe_unused]] const program& p, const option_layout& layout)
{
    // A change of order or content here shows in --help and the manual page alike; only the layout
    // differs.
    for (const entry& o : shared) {
        layout.item(out, o.what, o.value, o.help);
    }
#ifdef PIXOLA_HAVE_SDL
    out << layout.window_heading;
    for (const auto& s : sdl::settings()) {
        // The table holds bare names because the settings file uses them too; the dashes belong to
        // the command line.
        layout.item(out, "--" + std::string(s.name), s.value, setting_help(p, s));
    }
    for (const section& s : p.sections) {
        layout.heading(out, s);
        for (const entry& e : s.entries) {
            layout.item(out, e.what, e.value, e.help);
        }
    }
#endif
}

} // namespace

std::string help_text(const program& p)
{
    std::ostringstream out;
    // For a usage text that ends in a newline, this one makes the blank line before the options.
    out << p.usage << '\n';
    walk_options(out, p, help_layout);
    return out.str();
}

std::string manpage(const program& p)
{
    std::ostringstream out;
    // The fields of .TH are title, section, date, source and manual name. The date is left empty.
    out << ".TH " << upper(p.name) << ' ' << p.man_section << " \"\" \"" << p.name << ' ' << p.version
        << "\" \"" << p.man_book << "\"\n"
        << ".SH NAME\n"
        << roff(p.name) << " \\- " << roff(p.summary) << '\n'
        << ".SH SYNOPSIS\n.B " << roff(p.name) << "\n[\\fIOPTION\\fR]...";
    // The synopsis line is still open here, so the argument joins it; the newline before .SH
    // DESCRIPTION closes it in either case.
    if (!p.argument.empty()) {
        out << " [\\fI" << roff(p.argument) << "\\fR]";
    }
    out << "\n.SH DESCRIPTION\n" << roff(p.description) << "\n.SH OPTIONS\n";
    walk_options(out, p, man_layout);
#ifdef PIXOLA_HAVE_SDL
    out << ".SH FILES\n.TP\n.I $XDG_CONFIG_HOME/" << roff(p.name) << '/' << roff(p.name)
        << ".cfg\n"
           "The settings file (\\fI~/.config\\fR when XDG_CONFIG_HOME is unset).\n";
#endif
    return out.str();
}

} // namespace pixola::launch
