// The game as a program's main runs it, natively or in a web page.
#pragma once

namespace skyplink {

// Runs game_main on the installed backend. A quit from the host ends it with
// the host's status, an error with a message and 1; the backend's trace
// observer hears the status (onexit), which is returned.
int run_game();

} // namespace skyplink
