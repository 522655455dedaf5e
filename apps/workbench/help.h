// The help (F1): every key of the workbench, then how the tools take the
// mouse, a page each over the picture until a key or a click. The web page
// shows the same pages.
#pragma once

#include <string>
#include <vector>

namespace workbench {

struct help_page {
    std::string title;
    std::vector<std::string> lines; // rows 2 to 24
    std::string footer;             // row 25
};

std::vector<help_page> help_pages();
void show_help();

} // namespace workbench
