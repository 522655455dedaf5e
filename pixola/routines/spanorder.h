// The painter's order of spans: by y, then x0, then x1.
#pragma once

#include "pixola/routines/fillspans.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace pixola {

// The order of y, x0, x1 as one number: each field has a range of 2^16, so
// their weighted sum keeps the order of the three.
inline std::int64_t order_of(int y, int x0, int x1)
{
    return std::int64_t{y} * 0x100000000LL + x0 * 0x10000LL + x1;
}
inline std::int64_t order_of(const span& s) { return order_of(s.y, s.x0, s.x1); }

inline bool same_span(const span& a, const span& b) { return order_of(a) == order_of(b); }

// Orders the ends of every span and puts the list in order by row and
// first column, as sortspans does, save that spans sharing both may still
// be out of order among themselves (by their last column), side by side.
// The first `from` spans have their ends ordered and are in order.
void sort_rows_and_columns(std::span<span> list, std::size_t from);

// Of a list that sort_rows_and_columns put in order, in order up to `at`,
// where a span is less than the one before: puts the rest in order, and
// tells where the spans that moved begin (at's first of its row and first
// column; those before did not move).
std::size_t order_ties(std::span<span> list, std::size_t at);

} // namespace pixola
