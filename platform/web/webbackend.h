// The browser backends: the program in a web page, built with emscripten and
// Asyncify so that its blocking waits hand the page its turn. The page's own
// layer (host.js) owns the canvas, the input, the speaker and the clock.
#pragma once

#include "platform/host.h"

#include <memory>

namespace pixola::web {

// Plays on the page: the picture on its canvas, its keyboard, mouse and
// first gamepad as input, WebAudio as the speaker, performance.now() as the
// clock. The run never ends from the host's side: closing the tab ends it.
std::unique_ptr<host::backend> make();

// Runs another backend (the headless one with its script and virtual clock)
// inside the page: everything is the inner backend's, but each frame is also
// shown on the canvas and the page gets its turns, so the tab stays alive.
std::unique_ptr<host::backend> replay(std::unique_ptr<host::backend> inner);

} // namespace pixola::web
