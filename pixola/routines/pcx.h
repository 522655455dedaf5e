// ZSoft PCX pictures of 256 colours: version 5, 8 bits in one plane, each
// scan line run-length coded, the palette behind a marker byte at the end.
#pragma once

#include "pixola/core/types.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

namespace pixola {

// The header's size, with the fixed sizes of the file and the buffers below.
constexpr std::size_t pcxheaderbytes = 128;
constexpr std::size_t pcxpaletteblock = 769; // the marker 12, then 768 bytes
constexpr std::size_t pcxchunkbytes = 8192;  // image data is read in chunks of this
constexpr std::size_t pcxoutbytes = 10000;   // savepcx's output buffer
constexpr std::size_t pcxflushbytes = 8000;  // written out once a row leaves this much

// Shows the picture at the screen's top-left corner after loading its
// palette. A missing file, or one that is not a picture of this form, changes
// nothing and leaves no file behind. A picture draws columns 0..min(width,
// BytesPerLine, 320) - 1 of rows 0..min(height, 200) - 1; when its data end
// early, the last row shows the pixels decoded and the rest of the screen is
// left alone. A width, height or BytesPerLine below 1 is not accepted.
void loadpcx(std::string_view name);
// The same for a whole file held in memory.
void loadpcxbytes(std::span<const u8> file);

// Writes the screen and the palette to name on channel 1 (which must not be
// open), each row shown inverted while it is written. The picture goes to a
// file beside name that replaces name only once it is complete, so a save
// that fails leaves the old file as it was.
void savepcx(std::string_view name);
// The same file handed to sink piece by piece: the header, the image data
// a buffer at a time, then the palette block.
using pcxsink = std::function<void(std::span<const u8>)>;
void savepcxbytes(const pcxsink& sink);

} // namespace pixola
