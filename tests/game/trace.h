// Runs the skyplink program headless on a script and reads back its trace.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace skyplink::test {

// One trace line: its fields, numbers as written, texts unescaped.
using event = std::map<std::string, std::string>;

struct run {
    int status = -1;
    std::vector<event> events;

    std::vector<event> all(const std::string& ev) const;
    std::vector<std::string> texts() const;
};

// skyplink --headless --script FILE [options] with the script as given.
run run_skyplink(const std::string& script, const std::string& options = "");

} // namespace skyplink::test
