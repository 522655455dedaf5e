// The screen designer: the user names a file and places texts, boxes and
// hot-spot regions on the screen with the mouse; the tool writes BASIC
// source that redraws them and fills the region arrays, and hands the
// regions back.
#pragma once

#include "pixola/core/types.h"

#include <array>
#include <cstddef>
#include <vector>

namespace pixola {

// The length of a region's description, in characters.
constexpr std::size_t deslength = 16;
// The region table holds indices 0 to this.
constexpr std::size_t lastregion = 100;

// A record of the caller's region array, in the order of its fields. A new
// record has every byte 0; the tool leaves the spare fields 0.
struct region {
    // Unused; kept 0.
    i16 spare0 = 0;
    i16 index = 0; // position in the table: 0, 1, 2, ...
    // Unused; kept 0.
    i16 spare1 = 0, spare2 = 0;
    i16 x0 = 0, y0 = 0;                // top-left pixel, inclusive
    i16 x1 = 0, y1 = 0;                // bottom-right pixel, inclusive
    std::array<char, deslength> des{}; // the description, blank-padded
};

// Runs the designer on the screen as it is (the 320 x 200 x 256 mode set, a
// mouse driver present, channel 1 closed). A blank file name returns at
// once and leaves regions alone; otherwise regions comes back holding the
// accepted regions, or one zero record when there were none. The pointer
// is left hidden, and the write mode 0, as dragbox leaves it.
void designscreen(std::vector<region>& regions);

} // namespace pixola
