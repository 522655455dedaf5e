// One line of the headless trace: a JSON object with the virtual time in
// milliseconds ("t") and the event ("ev"), then the event's fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pixola::headless {

// s as a JSON string: quotes, backslashes, control characters and bytes
// above 127 escaped as \u00XX (a byte printed by the program, not UTF-8).
std::string json_quote(std::string_view s);

class trace_line {
public:
    trace_line(std::int64_t us, std::string_view ev);
    trace_line& num(std::string_view key, std::int64_t value);
    trace_line& real(std::string_view key, float value);
    trace_line& str(std::string_view key, std::string_view value);
    // The finished line, newline included.
    std::string done() const;

private:
    std::string text_;
};

} // namespace pixola::headless
