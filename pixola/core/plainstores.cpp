/*
 * Keeps the memset for long runs where inlining callers cannot expand it.
 */
#include "pixola/core/plainstores.h"

namespace pixola {

void filllong(u8* at, u8 value, std::size_t n) { std::memset(at, value, n); }

} // namespace pixola
