/*
 * Builds a trace line as text: the constructor opens the JSON object, the chained num, real and
 * str calls append fields in call order, and done returns a closed copy while text_ itself stays
 * open.
 */
#include "platform/headless/trace.h"

#include <charconv>
#include <cmath>

namespace pixola::headless {

std::string json_quote(std::string_view s)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c >= 0x7f) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    out += '"';
    return out;
}

trace_line::trace_line(std::int64_t us, std::string_view ev)
{
    // Whole milliseconds, the rest dropped: 1999 microseconds give 1.
    text_ = "{\"t\":" + std::to_string(us / 1000) + ",\"ev\":" + json_quote(ev);
}

trace_line& trace_line::num(std::string_view key, std::int64_t value)
{
    text_ += "," + json_quote(key) + ":" + std::to_string(value);
    return *this;
}

trace_line& trace_line::real(std::string_view key, float value)
{
    if (!std::isfinite(value)) {
        value = 0; // JSON has no infinities
    }
    char buf[32];
    // Gives the shortest text that reads back as the same float, whatever the locale.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    text_ += "," + json_quote(key) + ":" + std::string(buf, ec == std::errc{} ? end : buf);
    return *this;
}

trace_line& trace_line::str(std::string_view key, std::string_view value)
{
    text_ += "," + json_quote(key) + ":" + json_quote(value);
    return *this;
}

std::string trace_line::done() const { return text_ + "}\n"; }

} // namespace pixola::headless
