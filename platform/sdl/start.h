// The start and the end of a small program on the library, as the examples
// use them: `NAME` opens a window, `NAME SCRIPT` runs without one from the
// headless script SCRIPT (the README's "Headless runs"), writing its shots.
#pragma once

#include <functional>

namespace pixola::sdl {

// Installs the backend the arguments choose (a window titled title, or the
// headless one on the script named by argv[1]), enters the graphics mode and
// calls body. The exit status: 0 when body returns, the host's when the run
// ends first (the window closed, the script's `end`), 1 when there is no
// 320 x 200 x 256 display, 2 for a script that cannot be read. Messages go
// to standard error.
int runprogram(int argc, char** argv, const char* title, const std::function<void()>& body);

} // namespace pixola::sdl
