// The painter's sort. Records equal in all three fields are identical, so
// the order is one and the same whichever sort makes it: the records are
// turned into 64-bit keys, the keys sorted, and the records made again.
#include "pixola/routines/spanorder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace pixola {
namespace {

using key = std::uint64_t;

// The order of a span unsigned, each field offset by 2^15 into 16 bits.
key keyof(const span& s) { return static_cast<key>(orderof(s)) + 0x800080008000ULL; }
unsigned rowof(key k) { return static_cast<unsigned>(k >> 32); }
unsigned columnof(key k) { return static_cast<unsigned>(k >> 16) & 0xFFFF; }

span ordered(span s) { return {s.y, std::min(s.x0, s.x1), std::max(s.x0, s.x1)}; }

span spanof(key k)
{
    const auto field = [&](int shift) { return static_cast<i16>(static_cast<u16>(k >> shift) ^ 0x8000U); };
    return {field(32), field(16), field(0)};
}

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

// The rows and first columns of a list of keys.
struct keyrange {
    unsigned ylo = 0xFFFF, yhi = 0, xlo = 0xFFFF, xhi = 0;

    void note(key k)
    {
        ylo = std::min(ylo, rowof(k));
        yhi = std::max(yhi, rowof(k));
        xlo = std::min(xlo, columnof(k));
        xhi = std::max(xhi, columnof(k));
    }
    unsigned rows() const { return yhi - ylo + 1; }
    unsigned columns() const { return xhi - xlo + 1; }
};

// Counts to where each value of a digit starts in the sorted order.
void startsof(std::uint32_t* count, unsigned n)
{
    std::uint32_t at = 0;
    for (unsigned i = 0; i < n; ++i) {
        at += std::exchange(count[i], at);
    }
}

// Puts keys in order by row, then first column: stable counting by column
// into other, then by row back into keys. Lists over few rows and columns
// (the screen has 200 and 320) cost a few passes.
void countrowsandcolumns(key* keys, key* other, std::size_t n, const keyrange& r)
{
    std::uint32_t* column = scratch<std::uint32_t>(0, r.columns());
    std::uint32_t* row = scratch<std::uint32_t>(1, r.rows());
    std::fill(column, column + r.columns(), 0);
    std::fill(row, row + r.rows(), 0);
    for (std::size_t i = 0; i < n; ++i) {
        ++column[columnof(keys[i]) - r.xlo];
        ++row[rowof(keys[i]) - r.ylo];
    }
    startsof(column, r.columns());
    startsof(row, r.rows());
    for (std::size_t i = 0; i < n; ++i) {
        other[column[columnof(keys[i]) - r.xlo]++] = keys[i];
    }
    for (std::size_t i = 0; i < n; ++i) {
        keys[row[rowof(other[i]) - r.ylo]++] = other[i];
    }
}

void insertionsort(key* keys, std::size_t n)
{
    for (std::size_t i = 1; i < n; ++i) {
        const key k = keys[i];
        std::size_t j = i;
        for (; j > 0 && keys[j - 1] > k; --j) {
            keys[j] = keys[j - 1];
        }
        keys[j] = k;
    }
}

// Makes the records again from keys; tells whether the keys were in order.
bool putback(std::span<span> list, const key* keys)
{
    bool sorted = true;
    key last = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i] = spanof(keys[i]);
        sorted &= keys[i] >= last;
        last = keys[i];
    }
    return sorted;
}

} // namespace

// n log n steps at most on every order: short lists by insertion, lists
// over a few rows and columns (nearly all: the screen has 200 and 320) by
// counting, and what is left (spans spread thinly over a wide range, or
// several of one row and first column out of order after counting)
// through a comparison sort.
void sortspans(std::span<span> list)
{
    const std::size_t n = list.size();
    key* keys = scratch<key>(0, n);
    bool ascending = true, descending = true;
    keyrange range;
    key last = keyof(list.empty() ? span{} : ordered(list[0]));
    for (std::size_t i = 0; i < n; ++i) {
        list[i] = ordered(list[i]);
        const key k = keyof(list[i]);
        keys[i] = k;
        ascending &= k >= last;
        descending &= k <= last;
        last = k;
        range.note(k);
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
        insertionsort(keys, n);
    } else if (range.rows() + range.columns() <= 4 * n + 256) {
        countrowsandcolumns(keys, scratch<key>(1, n), n, range);
        if (putback(list, keys)) {
            return;
        }
        std::sort(keys, keys + n);
    } else {
        std::sort(keys, keys + n);
    }
    putback(list, keys);
}

} // namespace pixola
