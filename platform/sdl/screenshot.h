// F12 screenshots: the frame buffer as an indexed PNG with its colour table,
// replicated 5 x 6 to 1600 x 1200 for the 4:3 picture or kept at 320 x 200,
// named skyplink-NNNN.png after the highest number already in the folder.
// A shot never replaces anything: it is made beside its name and put there
// only when whole and only when the name is still free.
// No SDL types, so it can be checked without a window.
#pragma once

#include "platform/sdl/sdlbackend.h"

#include <cstdint>
#include <string>

namespace pixola::sdl {

// The folder screenshots go to when none is given: the user's pictures
// folder (XDG_PICTURES_DIR of user-dirs.dirs, or ~/Pictures) when it exists,
// else the game's data folder ($XDG_DATA_HOME/skyplink or
// ~/.local/share/skyplink).
std::string default_shot_dir();

// The next name in dir: one past the highest skyplink-NNNN.png there (at
// least four digits; numbers past 999,999 are not counted),
// skyplink-0001.png in an empty or missing folder.
std::string next_shot_name(const std::string& dir);

// Whether a shot of that size is the 1600 x 1200 picture, given whether the
// window shows the picture at 4:3.
bool four_by_three(shotsize size, bool aspect);

// Writes the 64,000 pixels through the 768 six-bit colour-table bytes as a
// paletted PNG at file, 1600 x 1200 when big, else 320 x 200. Creates the
// folder if needed. False when it cannot write, with errno EEXIST when
// something holds the name already (it is left as it is).
bool write_screenshot(const std::string& file, const std::uint8_t* pixels, const std::uint8_t* dac, bool big);

// Writes the shot under the next free name in dir (the next number when one
// is taken meanwhile): the path, or "" when it could not.
std::string save_screenshot(const std::string& dir, const std::uint8_t* pixels, const std::uint8_t* dac,
                            bool big);

} // namespace pixola::sdl
