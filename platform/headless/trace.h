// One line of the headless trace: a JSON object with the virtual time in
// milliseconds ("t") and the event ("ev"), then the event's fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pixola::headless {

// s as a JSON string: quotes, backslashes, control characters and bytes
// above 127 escaped as \u00XX (a byte printed by the program, not UTF-8).
std::string jsonquote(std::string_view s);

class traceline {
public:
    traceline(std::int64_t us, std::string_view ev);
    traceline& num(std::string_view key, std::int64_t value);
    traceline& real(std::string_view key, float value);
    traceline& str(std::string_view key, std::string_view value);
    // The finished line, newline included.
    std::string done() const;

private:
    std::string text_;
};

} // namespace pixola::headless
