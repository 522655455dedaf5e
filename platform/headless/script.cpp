/*
 * Reads a script as commands, one line at a time and on demand. script_reader::next counts a line,
 * has read_line fetch its bytes and hands them to parse_line, which returns a command, or nothing
 * for a blank or comment line, and then next goes on to the following one. Mistakes found while
 * parsing travel as parse_fail until next turns them into script_error with the line number. The
 * count in line_ follows the stream position, so nothing else should read from that stream.
 */
#include "platform/headless/script.h"

#include "platform/services/keycodes.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>
#include <tuple>
#include <utility>

namespace pixola::headless {

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

using keys::extended;
namespace scan = keys::scan;

// Blank-separated words up to a trailing comment.
std::vector<std::string> words(std::string_view s, bool keyarg)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && blank(s[i])) {
            ++i;
        }
        // For key, a '#' in first place is the key itself and a later one starts a comment: 'key #
        // # note' gives the single word '#'. A '#' inside a word stays part of it.
        if (i == s.size() || (s[i] == '#' && !(keyarg && out.empty()))) {
            break;
        }
        const auto start = i;
        while (i < s.size() && !blank(s[i])) {
            ++i;
        }
        out.emplace_back(s.substr(start, i - start));
    }
    return out;
}

// The whole of s must be the number: from_chars skips no blanks and takes no plus sign, '12x'
// leaves p short of end, and a value too big for long long comes back as an error.
std::optional<long long> integer(const std::string& s, long long lo, long long hi)
{
    long long v = 0;
    const auto* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc{} || p != end || v < lo || v > hi) {
        return std::nullopt;
    }
    return v;
}

std::optional<std::int64_t> milliseconds(const std::string& s)
{
    double ms = 0;
    const auto* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, ms);
    // Written as !(ms >= 0) so that 'nan', which from_chars accepts, is refused along with
    // negatives; 'inf' fails the upper limit.
    if (ec != std::errc{} || p != end || !(ms >= 0) || ms > max_wait_ms) {
        return std::nullopt;
    }
    // Fractions count: '1.5' becomes 1500 microseconds, and anything finer is rounded to the
    // nearest one.
    return std::llround(ms * 1000);
}

bool endswith(std::string s, std::string_view tail)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    // The strict size test wants a name before the extension, so '.png' alone is refused. s is a
    // lowered copy; the caller's file name keeps its case.
    return s.size() > tail.size() && s.ends_with(tail);
}

// What is wrong with a line, without the line number, which the parsing helpers don't know; next
// adds it.
struct parse_fail {
    std::string why;
};

void need(const std::vector<std::string>& args, std::size_t n, const std::string& word)
{
    if (args.size() != n) {
        throw parse_fail{word + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s")};
    }
}

int number(const std::string& s, long long lo, long long hi, const std::string& word)
{
    auto v = integer(s, lo, hi);
    if (!v) {
        throw parse_fail{word + ": '" + s + "' is not a number from " + std::to_string(lo) + " to " +
                         std::to_string(hi)};
    }
    return static_cast<int>(*v);
}

command pair_of(command::kind k, const std::vector<std::string>& args, const std::string& word, long long lo,
                long long hi)
{
    need(args, 2, word);
    command c;
    c.what = k;
    c.a = number(args[0], lo, hi, word);
    c.b = number(args[1], lo, hi, word);
    return c;
}

std::optional<command> parse_line(std::string_view raw)
{
    std::size_t i = 0;
    while (i < raw.size() && blank(raw[i])) {
        ++i;
    }
    if (i == raw.size() || raw[i] == '#') {
        return std::nullopt;
    }
    auto j = i;
    while (j < raw.size() && !blank(raw[j])) {
        ++j;
    }
    const std::string word{raw.substr(i, j - i)};
    // Skips exactly one blank after the word, so further blanks after type belong to its text. min
    // covers a word that ends the line, where j + 1 would lie past the end and substr would throw.
    const auto rest = raw.substr(std::min(j + 1, raw.size()));
    command c;
    if (word == "type") {
        if (rest.empty()) {
            throw parse_fail{"type needs a text"};
        }
        c.what = command::kind::keys;
        c.text = rest;
        return c;
    }
    const auto args = words(rest, word == "key");
    if (word == "wait") {
        need(args, 1, word);
        auto us = milliseconds(args[0]);
        if (!us) {
            throw parse_fail{"wait: '" + args[0] + "' is not a number of milliseconds from 0 to 86400000"};
        }
        c.what = command::kind::wait;
        c.us = *us;
    } else if (word == "key") {
        need(args, 1, word);
        auto code = keycode(args[0]);
        if (!code) {
            throw parse_fail{"key: unknown key '" + args[0] + "'"};
        }
        c.what = command::kind::keys;
        c.keys.push_back(*code);
    } else if (word == "mouse") {
        c = pair_of(command::kind::mouse, args, word, -32768, 32767);
    } else if (word == "buttons") {
        need(args, 1, word);
        c.what = command::kind::buttons;
        c.a = number(args[0], 0, 7, word);
    } else if (word == "joy") {
        c = pair_of(command::kind::joy, args, word, 0, 32767);
    } else if (word == "joybuttons") {
        c = pair_of(command::kind::joybuttons, args, word, 0, 1);
    } else if (word == "shot") {
        need(args, 1, word);
        if (!endswith(args[0], ".png") && !endswith(args[0], ".bin")) {
            throw parse_fail{"shot: the file must end in .png or .bin"};
        }
        c.what = command::kind::shot;
        c.file = args[0];
    } else if (word == "end" || word == "close") {
        need(args, 0, word);
        c.what = word == "end" ? command::kind::end : command::kind::close;
    } else {
        throw parse_fail{"unknown command '" + word + "'"};
    }
    return c;
}

} // namespace

std::optional<std::string> keycode(const std::string& name)
{
    // Comes before the lowering, so a single character keeps its case: 'A' and 'a' are different
    // keys.
    if (name.size() == 1) {
        return name;
    }
    std::string n = name;
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    static const std::pair<std::string_view, int> plain[] = {
        {"space", keys::space},         {"enter", keys::enter}, {"esc", keys::esc},
        {"backspace", keys::backspace}, {"tab", keys::tab},
    };
    static const std::pair<std::string_view, int> scans[] = {
        {"left", scan::left},         {"right", scan::right},         {"up", scan::up},
        {"down", scan::down},         {"home", scan::home},           {"end", scan::end},
        {"pgup", scan::pgup},         {"pgdn", scan::pgdn},           {"ins", scan::ins},
        {"del", scan::del},           {"ctrl+left", scan::ctrl_left}, {"ctrl+right", scan::ctrl_right},
        {"ctrl+end", scan::ctrl_end},
    };
    for (auto [k, v] : plain) {
        if (n == k) {
            return std::string(1, static_cast<char>(v));
        }
    }
    for (auto [k, v] : scans) {
        if (n == k) {
            return extended(v);
        }
    }
    // Five characters of prefix and one letter; longer names such as ctrl+left were matched in the
    // table above.
    if (n.size() == 6 && n.starts_with("ctrl+") && n[5] >= 'a' && n[5] <= 'z') {
        return std::string(1, keys::ctrl(n[5]));
    }
    // Function keys: base scan code of F1 and how many there are.
    static const std::tuple<std::string_view, int, int> fkeys[] = {
        {"f", scan::f1, 10},
        {"shift+f", scan::shift_f1, 8},
        {"ctrl+f", scan::ctrl_f1, 8},
    };
    for (auto [prefix, base, count] : fkeys) {
        if (n.starts_with(prefix)) {
            // The number after the prefix counts from 1: 'f3' gives the F1 code plus 2. 'f11' is
            // out of range, matches no other prefix and ends as an unknown name.
            if (auto k = integer(n.substr(prefix.size()), 1, count)) {
                return extended(base + static_cast<int>(*k) - 1);
            }
        }
    }
    return std::nullopt;
}

script_reader::script_reader(std::unique_ptr<std::istream> in) : in_(std::move(in)) {}

namespace {

// The bytes of a message as a terminal shows them safely: printable ASCII
// as it is, anything else as \xNN.
std::string printable(std::string_view s)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7f) {
            out += ch;
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace

std::optional<std::string> script_reader::read_line()
{
    if (!in_) {
        return std::nullopt;
    }
    std::string line;
    std::istream& in = *in_;
    // c stays an int so that byte 0xff is not taken for the end of the stream.
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        if (c == '\n') {
            return line;
        }
        if (c == '\r') {
            // Takes CR LF as one line end; otherwise the LF would count as an empty line and shift
            // later line numbers.
            if (in.peek() == '\n') {
                in.get();
            }
            return line;
        }
        // Tested before appending, so a line of exactly max_line bytes still passes.
        if (line.size() == max_line) {
            throw script_error("script line " + std::to_string(line_) + ": longer than " +
                               std::to_string(max_line) + " bytes");
        }
        line += static_cast<char>(c);
    }
    // An empty line with an end has already returned above, so an empty string here means the end
    // of the script; a last line without an end still counts.
    if (line.empty()) {
        return std::nullopt;
    }
    return line;
}

std::optional<command> script_reader::next()
{
    for (;;) {
        // Counted before reading, so that an over-long line is reported under its own number;
        // blank and comment lines count too.
        ++line_;
        const auto raw = read_line();
        if (!raw) {
            return std::nullopt;
        }
        try {
            if (auto c = parse_line(*raw)) {
                return c;
            }
        } catch (const parse_fail& f) {
            throw script_error("script line " + std::to_string(line_) + ": " + printable(f.why));
        }
    }
}

} // namespace pixola::headless
