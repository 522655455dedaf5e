// inputline: one item typed at the cursor, echoed, ended by Enter.
#include "platform/services/internal.h"
#include "platform/services/runtime.h"

#include <optional>

namespace pixola {

namespace {

constexpr std::size_t longest = 255; // the run time's line buffer

std::string_view trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The one item of a typed line, or nothing when it holds more than one.
std::optional<std::string> item(std::string_view line)
{
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            return std::nullopt;
        }
    }
    auto s = trimmed(line);
    if (!s.empty() && s.front() == '"') {
        s.remove_prefix(1);
        s = s.substr(0, s.find('"'));
    }
    return std::string(s);
}

std::string typed_line()
{
    std::string line;
    for (;;) {
        const auto k = getkey();
        const auto c = static_cast<unsigned char>(k[0]);
        if (c == 13) {
            return line;
        }
        if (c == 0) {
            getkey(); // the scan code of an extended key: not part of the line
        } else if (c == 8) {
            if (!line.empty()) {
                line.pop_back();
                detail::console_back();
            }
        } else if (c >= 32 && line.size() < longest) {
            line += k;
            printtext(k, false);
        }
    }
}

} // namespace

void inputline(std::string& result)
{
    for (;;) {
        if (auto one = item(typed_line())) {
            result = *one;
            return;
        }
        printtext("", true);
        printtext("Redo from start", true);
    }
}

} // namespace pixola
