// The core works on the 16-bit quantities of its machine; these names keep
// the width visible at every interface.
#pragma once

#include <cstdint>

namespace pixola {

using i16 = std::int16_t;
using u16 = std::uint16_t;
using u8 = std::uint8_t;

} // namespace pixola
