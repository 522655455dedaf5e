// The painter's sort. Records equal in all three fields are identical, so
// the order is one and the same whichever sort makes it: most lists are
// counted into order by row and first column, and the few spans that share
// both put right after; the rest are compared by their order as one number.
#include "pixola/routines/spanorder.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace pixola {
namespace {

span ordered(span s) { return {s.y, std::min(s.x0, s.x1), std::max(s.x0, s.x1)}; }

bool before(const span& a, const span& b) { return order_of(a) < order_of(b); }

// Short lists go by insertion; longer ones are counted.
constexpr std::size_t short_list = 32;

// Where a field's 65,536 values sit among their counts, in their order.
unsigned slot_of(i16 v) { return static_cast<std::uint16_t>(v) ^ 0x8000U; }
i16 value_of(unsigned slot) { return static_cast<i16>(static_cast<std::uint16_t>(slot ^ 0x8000U)); }

// A span's row and last column as one number, as the first counting pass
// moves it: the first column is where it lands, so four bytes carry it.
using row_and_end = std::uint32_t;

row_and_end pack(const span& s)
{
    return std::uint32_t{static_cast<std::uint16_t>(s.y)} | std::uint32_t{static_cast<std::uint16_t>(s.x1)}
                                                                << 16;
}
i16 row_of(row_and_end p) { return static_cast<i16>(static_cast<std::uint16_t>(p)); }
i16 end_of(row_and_end p) { return static_cast<i16>(static_cast<std::uint16_t>(p >> 16)); }

// Room for a list's spans kept from call to call, so that a long list
// costs no fresh pages.
row_and_end* scratch_spans(std::size_t n)
{
    thread_local std::vector<row_and_end> buffer;
    if (buffer.size() < n) {
        buffer.resize(n);
    }
    return buffer.data();
}

// One count for every value of a field, kept from call to call and zero
// between calls: a list is counted as it is read, without a pass of its
// own for the range, and only the range it used is cleared afterwards.
struct field_counts {
    std::vector<std::uint32_t> count = std::vector<std::uint32_t>(0x10000);
    unsigned lo = 0, hi = 0;

    unsigned range() const { return hi - lo + 1; }
};

struct list_counts {
    field_counts rows, columns;
};

list_counts& counts()
{
    thread_local list_counts kept;
    return kept;
}

// Puts the counts back to zero after a sort by counting: every count in
// the ranges holds a place by then.
void clear_ranges(list_counts& c)
{
    for (field_counts* f : {&c.rows, &c.columns}) {
        std::fill(f->count.begin() + f->lo, f->count.begin() + f->hi + 1, 0);
    }
}

// Puts the counts of a list that was counted but not sorted by counting
// back to zero, span by span (the columns by the lesser end).
void clear_counted(list_counts& c, std::span<const span> list)
{
    for (const span& s : list) {
        c.rows.count[slot_of(s.y)] = 0;
        c.columns.count[slot_of(std::min(s.x0, s.x1))] = 0;
    }
}

// Counts to where each value of a field starts in the sorted order.
void starts_of(field_counts& f)
{
    std::uint32_t at = 0;
    for (unsigned i = f.lo; i <= f.hi; ++i) {
        at += std::exchange(f.count[i], at);
    }
}

// How far the list runs downwards (no span after a greater one), as a fill
// that hands its rows over bottom up does; orders the ends from `from` on
// up to the first span that breaks the run, whose ends are ordered too.
// The first `from` spans are in order: they run downwards only when they
// are all equal.
std::size_t down_prefix(std::span<span> list, std::size_t from)
{
    if (from > 0 && order_of(list[0]) != order_of(list[from - 1])) {
        return from;
    }
    std::int64_t last = from > 0 ? order_of(list[from - 1]) : INT64_MAX;
    for (std::size_t i = from; i < list.size(); ++i) {
        list[i] = ordered(list[i]);
        const auto k = order_of(list[i]);
        if (k > last) {
            return i;
        }
        last = k;
    }
    return list.size();
}

// Whether counting a list of n spans over these ranges costs less than
// comparing them: the counts are walked three times over their ranges.
bool worth_counting(const list_counts& c, std::size_t n)
{
    return c.rows.range() + c.columns.range() <= 4 * n + 256;
}

// The exact ranges of the rows and first columns (the lesser ends).
void find_ranges(std::span<const span> list, list_counts& c)
{
    unsigned ylo = 0xFFFF, yhi = 0, xlo = 0xFFFF, xhi = 0;
    for (const span& s : list) {
        const unsigned y = slot_of(s.y), x = slot_of(std::min(s.x0, s.x1));
        ylo = std::min(ylo, y);
        yhi = std::max(yhi, y);
        xlo = std::min(xlo, x);
        xhi = std::max(xhi, x);
    }
    c.rows.lo = ylo;
    c.rows.hi = yhi;
    c.columns.lo = xlo;
    c.columns.hi = xhi;
}

// The pass that reads the list for the count: counts every span's row and
// first column (the lesser end). Their ranges come from the bits the values
// use, two ors a span (on the screen: 256 rows and 512 columns from 0); a
// list with values below zero, or one too short for so wide a range, takes
// another pass for the exact ranges.
void count_list(std::span<const span> list, list_counts& c)
{
    std::uint32_t* const rows = c.rows.count.data();
    std::uint32_t* const columns = c.columns.count.data();
    unsigned ybits = 0, xbits = 0;
    for (const span& s : list) {
        const auto y = static_cast<std::uint16_t>(s.y), x = static_cast<std::uint16_t>(std::min(s.x0, s.x1));
        ++rows[y ^ 0x8000U];
        ++columns[x ^ 0x8000U];
        ybits |= y;
        xbits |= x;
    }
    c.rows.lo = c.columns.lo = slot_of(0);
    c.rows.hi = slot_of(0) + std::bit_ceil(ybits + 1) - 1;
    c.columns.hi = slot_of(0) + std::bit_ceil(xbits + 1) - 1;
    if (((ybits | xbits) & 0x8000U) != 0 || !worth_counting(c, list.size())) {
        find_ranges(list, c);
    }
}

// Puts the counted spans in order by row, then first column, their ends
// ordered on the way: stable counting by column into other, then by row
// back into the list, a column at a time.
void count_into_order(std::span<span> list, row_and_end* other, list_counts& c)
{
    std::uint32_t* const column = c.columns.count.data();
    std::uint32_t* const row = c.rows.count.data();
    starts_of(c.columns);
    starts_of(c.rows);
    for (const span& given : list) {
        const span s = ordered(given);
        other[column[slot_of(s.x0)]++] = pack(s);
    }
    // Each column's count now tells where the next column begins.
    std::uint32_t i = 0;
    for (unsigned x = c.columns.lo; x <= c.columns.hi; ++x) {
        const i16 x0 = value_of(x);
        for (const std::uint32_t end = column[x]; i < end; ++i) {
            const row_and_end p = other[i];
            list[row[slot_of(row_of(p))]++] = {row_of(p), x0, end_of(p)};
        }
    }
}

void insertion_sort(std::span<span> list)
{
    for (std::size_t i = 1; i < list.size(); ++i) {
        const span s = list[i];
        const auto k = order_of(s);
        std::size_t j = i;
        for (; j > 0 && order_of(list[j - 1]) > k; --j) {
            list[j] = list[j - 1];
        }
        list[j] = s;
    }
}

// A short list: its ends ordered and put in order by insertion.
void sort_short(std::span<span> list)
{
    for (span& s : list) {
        s = ordered(s);
    }
    insertion_sort(list);
}

// How far a list is in order once its ends are ordered; the ends of the
// span that breaks the order are ordered too.
std::size_t ordered_prefix(std::span<span> list)
{
    std::int64_t last = INT64_MIN;
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i] = ordered(list[i]);
        const auto k = order_of(list[i]);
        if (k < last) {
            return i;
        }
        last = k;
    }
    return list.size();
}

} // namespace

// n log n steps at most on every order: short lists by insertion, lists
// over a few rows and columns (nearly all: the screen has 200 and 320) by
// counting, and what is left (spans spread thinly over a wide range)
// through a comparison sort.
void sort_rows_and_columns(std::span<span> list, std::size_t from)
{
    const std::size_t n = list.size();
    // Fills hand their rows over in order as a rule, some of them bottom
    // up: a list that runs downwards is turned round.
    if (down_prefix(list, from) == n) {
        std::reverse(list.begin(), list.end());
        return;
    }
    if (n <= short_list) {
        sort_short(list);
        return;
    }
    list_counts& c = counts();
    count_list(list, c);
    if (!worth_counting(c, n)) {
        clear_counted(c, list);
        for (span& s : list) {
            s = ordered(s);
        }
        std::sort(list.begin(), list.end(), before);
        return;
    }
    count_into_order(list, scratch_spans(n), c);
    clear_ranges(c);
}

std::size_t order_ties(std::span<span> list, std::size_t at)
{
    const auto tied = [&](std::size_t i) {
        return list[i].x0 == list[i - 1].x0 && list[i].y == list[i - 1].y;
    };
    // From the first of its group on: the groups before are in order and
    // none of the rest belongs in front of them.
    std::size_t first = at - 1;
    while (first > 0 && tied(first)) {
        --first;
    }
    insertion_sort(list.subspan(first));
    return first;
}

void sortspans(std::span<span> list)
{
    const std::size_t from = ordered_prefix(list);
    if (from == list.size()) {
        return;
    }
    sort_rows_and_columns(list, from);
    const std::size_t at = ordered_prefix(list);
    if (at < list.size()) {
        order_ties(list, at);
    }
}

} // namespace pixola
