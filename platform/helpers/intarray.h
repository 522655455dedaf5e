// Integer arrays of the run time: indexed from 0 with an inclusive upper
// bound, dimensioned again at run time (and then zero-filled), and viewed as
// a span so that every reader knows where the storage ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pixola {

// An array of 16-bit integers, as imageblocks, font images and the
// programs' tables are held.
class intarray {
public:
    intarray() = default;
    // An array with elements 0..upper, all zero.
    explicit intarray(std::ptrdiff_t upper) { redim(upper); }

    // Dimensions the array again with elements 0..upper; the old contents are lost.
    void redim(std::ptrdiff_t upper)
    {
        cells_.assign(upper < 0 ? 0 : static_cast<std::size_t>(upper) + 1, 0);
    }
    // The highest valid index, -1 when the array is empty.
    std::ptrdiff_t ubound() const { return static_cast<std::ptrdiff_t>(cells_.size()) - 1; }

    // Element i, which must lie in 0..ubound().
    std::int16_t& operator[](std::size_t i) { return cells_[i]; }
    std::int16_t operator[](std::size_t i) const { return cells_[i]; }

    // The whole array as a span, the form the drawing calls take.
    std::span<std::int16_t> view() { return cells_; }
    std::span<const std::int16_t> view() const { return cells_; }
    operator std::span<std::int16_t>() { return cells_; }
    operator std::span<const std::int16_t>() const { return cells_; }

private:
    std::vector<std::int16_t> cells_;
};

} // namespace pixola
