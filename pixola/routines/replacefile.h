// Putting a finished file in place of another by renaming, for the savers
// that write beside their target first.
#pragma once

#include <string_view>

namespace pixola {

// Renames the file from over the file to (DOS names, read as the file
// channels read them), replacing it in one step. Throws fileerror when the
// host refuses.
void replacefile(std::string_view from, std::string_view to);

} // namespace pixola
