// PNG files of the 320 x 200 picture, for shots of the headless backend and
// for programs that export the screen.
#pragma once

#include <cstdint>
#include <string>

namespace pixola::png {

// The bytes of a PNG file of the picture, the colour table's 6-bit
// intensities widened to 8: indexed with the table as its palette, or RGB.
// Throws std::runtime_error when the encoder fails, and in a build without
// libpng (the browser's).
std::string encode(const std::uint8_t* pixels, const std::uint8_t* dac, bool indexed);

} // namespace pixola::png
