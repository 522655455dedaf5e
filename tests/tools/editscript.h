// Helpers for the input tools' tests: scripts of keys, and the trace's tones.
#pragma once

#include "tests/support/headless_fixture.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace pixola::test {

// A script line "key NAME" for each blank-separated name of names, a
// millisecond apart so that no number of them fills the key buffer.
inline std::string key_lines(const std::string& names)
{
    std::istringstream in(names);
    std::string out;
    for (std::string name; in >> name;) {
        out += "key " + name + "\nwait 1\n";
    }
    return out;
}

// How many error tones (100 Hz for 2 ticks) the trace holds.
inline int error_tones(const headless& machine)
{
    const auto tones = machine.events("tone");
    return static_cast<int>(std::count_if(tones.begin(), tones.end(), [](const std::string& t) {
        return t.find("\"hz\":100,\"ticks\":2}") != std::string::npos;
    }));
}

inline int beeps(const headless& machine) { return static_cast<int>(machine.events("beep").size()); }

} // namespace pixola::test
