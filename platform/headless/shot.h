// Frame-buffer dumps of the headless backend.
#pragma once

#include <cstdint>
#include <string>

namespace pixola::headless {

// Writes the 320 x 200 picture: a .png through the colour table (6-bit
// intensities widened to 8), or a .bin of the 64,000 pixel bytes followed by
// the 768 colour-table bytes. Throws std::runtime_error when it cannot.
void write_shot(const std::string& file, const std::uint8_t* pixels, const std::uint8_t* dac);

} // namespace pixola::headless
