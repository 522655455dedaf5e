// The painter's order of spans: by y, then x0, then x1.
#pragma once

#include "pixola/routines/fillspans.h"

#include <cstdint>

namespace pixola {

// The order of y, x0, x1 as one number: each field has a range of 2^16, so
// their weighted sum keeps the order of the three.
inline std::int64_t orderof(int y, int x0, int x1)
{
    return std::int64_t{y} * 0x100000000LL + x0 * 0x10000LL + x1;
}
inline std::int64_t orderof(const span& s) { return orderof(s.y, s.x0, s.x1); }

inline bool samespan(const span& a, const span& b) { return orderof(a) == orderof(b); }

} // namespace pixola
