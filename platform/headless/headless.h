// The headless backend: no window and no audio device; a virtual clock,
// input from a script, a trace of JSON lines and frame-buffer dumps. The
// same program, script and options always give the same trace.
#pragma once

#include "platform/host.h"

#include <istream>
#include <memory>
#include <ostream>

namespace pixola::headless {

// How a headless run starts.
struct options {
    double clock = 0;    // seconds since midnight at virtual time 0
    bool mouse = true;   // false: no mouse driver installed
    bool display = true; // false: the adapter lacks the mode, setgraphics fails
    bool stalls = true;  // false: waiting with no script left never ends the run
};

// A backend reading its script line by line only when it needs to know what
// comes next, and writing its trace (flushed line by line) to trace, or
// nowhere when trace is null.
std::unique_ptr<host::backend> make(std::unique_ptr<std::istream> script, std::ostream* trace,
                                    const options& opts);

} // namespace pixola::headless
