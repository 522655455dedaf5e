// The windowed backend: a resizable SDL2 window, the keyboard, mouse and first
// game controller, and the speaker through SDL audio. The program's main picks
// it, hands it the options it recognises and installs it with host::use.
#pragma once

#include "platform/host.h"

#include <memory>
#include <string_view>

namespace pixola::sdl {

// How the 320 x 200 picture is scaled to the window.
enum class filter {
    nearest, // blocky at every size
    sharp,   // whole multiple by nearest neighbour, the rest smoothed
    linear,  // smoothed
};

struct config {
    bool fullscreen = false;        // desktop fullscreen at start (Alt+Enter toggles)
    bool aspect = true;             // show the picture at 4:3, as on a CRT
    filter scaling = filter::sharp;
    bool vsync = false;             // a present may then wait for the display
    bool sound = true;
    int volume = 100;               // percent of the normal level (about -12 dBFS)
    int scale = 3;                  // start window: 320 x 240 (or 200) times this
    const char* title = "Skyplink"; // the window's title
};

// Consumes one command-line argument if it is one of the backend's options:
// --fullscreen, --window, --no-aspect, --filter=nearest|sharp|linear, --vsync,
// --nosound, --volume=N (0..100), --scale=N (1..8). False for anything else,
// including a known option with a value out of range.
bool parseoption(std::string_view arg, config& c);
// Help lines for those options, each ending in a newline.
const char* usage();
// The backend. The window opens in opendisplay; events, audio and the
// controllers start here, so Ctrl+C ends the run from the first poll on.
std::unique_ptr<host::backend> make(const config& c);

} // namespace pixola::sdl
