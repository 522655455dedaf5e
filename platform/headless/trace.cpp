#include "platform/headless/trace.h"

#include <charconv>
#include <cmath>

namespace pixola::headless {

std::string jsonquote(std::string_view s)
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

traceline::traceline(std::int64_t us, std::string_view ev)
{
    text_ = "{\"t\":" + std::to_string(us / 1000) + ",\"ev\":" + jsonquote(ev);
}

traceline& traceline::num(std::string_view key, std::int64_t value)
{
    text_ += "," + jsonquote(key) + ":" + std::to_string(value);
    return *this;
}

traceline& traceline::real(std::string_view key, float value)
{
    if (!std::isfinite(value)) {
        value = 0; // JSON has no infinities
    }
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    text_ += "," + jsonquote(key) + ":" + std::string(buf, ec == std::errc{} ? end : buf);
    return *this;
}

traceline& traceline::str(std::string_view key, std::string_view value)
{
    text_ += "," + jsonquote(key) + ":" + jsonquote(value);
    return *this;
}

std::string traceline::done() const { return text_ + "}\n"; }

} // namespace pixola::headless
