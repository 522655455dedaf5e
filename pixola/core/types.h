// The core works on the 16-bit quantities of its machine; these names keep
// the width visible at every interface.
#pragma once

#include <cstdint>

namespace pixola {

// A 16-bit signed quantity: coordinates, colours, flags (-1 true, 0 false).
using i16 = std::int16_t;
// A 16-bit word: the random seed, mouse masks, file words.
using u16 = std::uint16_t;
// A byte: a pixel, a colour index, a pattern row.
using u8 = std::uint8_t;

} // namespace pixola
