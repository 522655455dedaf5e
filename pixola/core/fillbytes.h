// Stores of one byte value over a stretch of the frame buffer.
#pragma once

#include "pixola/core/types.h"

#include <cstddef>

namespace pixola {

// Stores n copies of value from at on. Out of line on purpose: where the
// compiler knows a row's bounds it expands a memset into a string store,
// whose start-up costs more than the stores of a whole row; the C library's
// memset is fast at every length.
void fillbytes(u8* at, u8 value, std::size_t n);

} // namespace pixola
