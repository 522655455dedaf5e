/*
 * Fills a byte run through one memset call; zero n stores nothing.
 */
#include "pixola/core/fillbytes.h"

#include <cstring>

namespace pixola {

void fillbytes(u8* at, u8 value, std::size_t n) { std::memset(at, value, n); }

} // namespace pixola
