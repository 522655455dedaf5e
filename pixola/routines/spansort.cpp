// The painter's sort. Records equal in all three fields are identical, so
// the order is one and the same whichever sort makes it: most lists are
// counted into order by row and first column, the records moved as they
// are; the rest are compared by their order as one number.
#include "pixola/routines/spanorder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace pixola {
namespace {

span ordered(span s) { return {s.y, std::min(s.x0, s.x1), std::max(s.x0, s.x1)}; }

bool before(const span& a, const span& b) { return orderof(a) < orderof(b); }

// Buffers kept from call to call, so that a long list costs no fresh pages.
template <class T>
T* scratch(int which, std::size_t n)
{
    thread_local std::array<std::vector<T>, 2> buffers;
    if (buffers[which].size() < n) {
        buffers[which].resize(n);
    }
    return buffers[which].data();
}

// The rows and first columns of a list.
struct spanrange {
    int ylo = 0x7FFF, yhi = -0x8000, xlo = 0x7FFF, xhi = -0x8000;

    void note(const span& s)
    {
        ylo = std::min<int>(ylo, s.y);
        yhi = std::max<int>(yhi, s.y);
        xlo = std::min<int>(xlo, s.x0);
        xhi = std::max<int>(xhi, s.x0);
    }
    unsigned rows() const { return static_cast<unsigned>(yhi - ylo + 1); }
    unsigned columns() const { return static_cast<unsigned>(xhi - xlo + 1); }
};

// Counts to where each value of a digit starts in the sorted order.
void startsof(std::uint32_t* count, unsigned n)
{
    std::uint32_t at = 0;
    for (unsigned i = 0; i < n; ++i) {
        at += std::exchange(count[i], at);
    }
}

// Puts the spans in order by row, then first column: stable counting by
// column into other, then by row back into the list. Lists over few rows
// and columns (the screen has 200 and 320) cost a few passes.
void countrowsandcolumns(std::span<span> list, span* other, const spanrange& r)
{
    std::uint32_t* column = scratch<std::uint32_t>(0, r.columns());
    std::uint32_t* row = scratch<std::uint32_t>(1, r.rows());
    std::fill(column, column + r.columns(), 0);
    std::fill(row, row + r.rows(), 0);
    for (const span& s : list) {
        ++column[s.x0 - r.xlo];
        ++row[s.y - r.ylo];
    }
    startsof(column, r.columns());
    startsof(row, r.rows());
    for (const span& s : list) {
        other[column[s.x0 - r.xlo]++] = s;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[row[other[i].y - r.ylo]++] = other[i];
    }
}

void insertionsort(std::span<span> list)
{
    for (std::size_t i = 1; i < list.size(); ++i) {
        const span s = list[i];
        const auto k = orderof(s);
        std::size_t j = i;
        for (; j > 0 && orderof(list[j - 1]) > k; --j) {
            list[j] = list[j - 1];
        }
        list[j] = s;
    }
}

} // namespace

// n log n steps at most on every order: short lists by insertion, lists
// over a few rows and columns (nearly all: the screen has 200 and 320) by
// counting (spans of one row and first column then put in order among
// themselves), and what is left (spans spread thinly over a wide range)
// through a comparison sort.
void sortspans(std::span<span> list)
{
    const std::size_t n = list.size();
    bool ascending = true, descending = true;
    spanrange range;
    auto last = orderof(list.empty() ? span{} : ordered(list[0]));
    for (span& s : list) {
        s = ordered(s);
        const auto k = orderof(s);
        ascending &= k >= last;
        descending &= k <= last;
        last = k;
        range.note(s);
    }
    // Fills hand their rows over in order as a rule, some of them bottom
    // up: the pass tells.
    if (ascending) {
        return;
    }
    if (descending) {
        std::reverse(list.begin(), list.end());
        return;
    }
    if (n <= 32) {
        insertionsort(list);
        return;
    }
    if (range.rows() + range.columns() <= 4 * n + 256) {
        // Counted by row and first column, only spans that share both can
        // be out of order, and they lie together: insertion from the first
        // such group puts them right in one pass over the rest.
        countrowsandcolumns(list, scratch<span>(0, n), range);
        const auto tied = [&](std::size_t i) {
            return list[i].x0 == list[i - 1].x0 && list[i].y == list[i - 1].y;
        };
        for (std::size_t i = 1; i < n; ++i) {
            if (list[i].x1 < list[i - 1].x1 && tied(i)) {
                // From the first of its group on: the groups before are in
                // order and none of the rest belongs in front of them.
                std::size_t first = i - 1;
                while (first > 0 && tied(first)) {
                    --first;
                }
                insertionsort(list.subspan(first));
                break;
            }
        }
        return;
    }
    std::sort(list.begin(), list.end(), before);
}

} // namespace pixola
