// Where the game's picture file is looked for.
#pragma once

#include <string>
#include <vector>

namespace skyplink {

constexpr const char* picture_name = "SKYPLINK.pcx";

// The places tried, in order: beside the program, the installed data
// folder, the current folder.
std::vector<std::string> picture_candidates();
// The first candidate that exists, or "" when there is none.
std::string find_picture();
// Whether the file passes the picture loader's checks: long enough for a
// header and a palette, the 256-colour signature, one plane, the palette
// marker, and a width, height and bytes per line of at least 1.
bool picture_accepted(const std::string& place);

} // namespace skyplink
