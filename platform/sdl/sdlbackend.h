// The windowed backend: a resizable SDL2 window, the keyboard, mouse and first
// game controller, and the speaker through SDL audio. The program's main picks
// it, hands it the options it recognises and installs it with host::use.
#pragma once

#include "platform/host.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pixola::sdl {

// How the 320 x 200 picture is scaled to the window.
enum class filter {
    nearest, // blocky at every size
    sharp,   // whole multiple by nearest neighbour, the rest smoothed
    linear,  // smoothed
};

// Whether the keyboard feeds the game port: arrows for the stick, Left Ctrl
// (or Space in a round) for button A, Left Alt tapped alone for button B.
enum class keyboardstick {
    automatic, // while no controller is connected
    on,        // always, beside a connected controller
    off,
};

// The picture F12 saves.
enum class shotsize {
    window, // as the window shows it: 4:3 (1600 x 1200), or 320 x 200 with square pixels
    native, // 320 x 200
    wide,   // 1600 x 1200, the 4:3 picture, whatever the window shows
};

// The window backend's options, as the command line and the settings file
// set them (see settings()).
struct config {
    bool fullscreen = false; // desktop fullscreen at start (Alt+Enter toggles)
    bool aspect = true;      // show the picture at 4:3, as on a CRT
    // How the picture is scaled to the window.
    filter scaling = filter::sharp;
    bool vsync = false; // a present may then wait for the display
    // false: no audio device is opened; the speaker is silent.
    bool sound = true;
    int volume = 100;               // percent of the normal level (about -12 dBFS)
    int scale = 3;                  // start window: 320 x 240 (or 200) times this
    const char* title = "Skyplink"; // the window's title
    std::string name = "skyplink";  // the program's name, in messages
    bool grab = false;              // relative mouse, captured while focused
    bool pauseonfocusloss = true;   // clock, speaker and mouse stop in the background
    std::string screenshotdir;      // "" for the user's pictures (or data) folder
    shotsize screenshotsize = shotsize::window;
    keyboardstick keyboardjoystick = keyboardstick::automatic;
    std::string configfile; // "" for the default settings file
};

// One setting of the backend: an option (--name for a switch, --name=VALUE)
// and a settings-file line (name = VALUE; name = yes or no for a switch).
struct setting {
    // The option's name (without --), its value's name, its line of help.
    std::string_view name;
    std::string_view value; // the value's name in help texts; "" for a switch
    std::string_view help;
};
// Every setting, in the order help lists them.
std::span<const setting> settings();
// The setting of that name, or nullptr.
const setting* findsetting(std::string_view name);
// Applies one setting; a switch without a value is turned on. "" when it
// applied, else what is wrong (the config is then unchanged).
std::string applysetting(std::string_view name, std::optional<std::string_view> value, config& c);
// The backend. The window opens in opendisplay; events, audio and the
// controllers start here, so Ctrl+C ends the run from the first poll on.
std::unique_ptr<host::backend> make(const config& c);

} // namespace pixola::sdl
