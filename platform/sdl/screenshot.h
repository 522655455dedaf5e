// F12 screenshots: the frame buffer as an indexed PNG with its colour table,
// replicated 5 x 6 to 1600 x 1200 for the 4:3 picture or kept at 320 x 200,
// named skyplink-NNNN.png after the highest number already in the folder.
// No SDL types, so it can be checked without a window.
#pragma once

#include <cstdint>
#include <string>

namespace pixola::sdl {

// The folder screenshots go to when none is given: the user's pictures
// folder (XDG_PICTURES_DIR of user-dirs.dirs, or ~/Pictures) when it exists,
// else the game's data folder ($XDG_DATA_HOME/skyplink or
// ~/.local/share/skyplink).
std::string defaultshotdir();

// The next free name in dir: one past the highest skyplink-NNNN.png there
// (at least four digits), skyplink-0001.png in an empty or missing folder.
std::string nextshotname(const std::string& dir);

// Writes the 64,000 pixels through the 768 six-bit colour-table bytes as a
// paletted PNG. Creates the folder if needed; false when it cannot write.
bool writescreenshot(const std::string& file, const std::uint8_t* pixels, const std::uint8_t* dac, bool aspect);

} // namespace pixola::sdl
