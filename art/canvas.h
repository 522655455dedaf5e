// A 16 x 16 sprite cell painted by inside-tests at pixel centres, then
// outlined and put on the screen with the library's plot.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace artgen {

using colour = std::uint8_t;

class canvas {
public:
    static constexpr int size = 16;

    void px(int x, int y, colour c);
    void rect(int x0, int y0, int x1, int y1, colour c);
    // Pixels whose centre lies inside the ellipse.
    void ellipse(double cx, double cy, double rx, double ry, colour c);
    // Pixels whose centre lies within width / 2 of the segment.
    void line(double x0, double y0, double x1, double y1, double width, colour c);
    // Pixels whose centre lies inside the polygon (even-odd rule).
    void poly(std::initializer_list<std::pair<double, double>> points, colour c);
    // Gives every empty pixel next to a painted one the colour c.
    void outline(colour c);
    colour at(int x, int y) const;
    // Plots the cell with its top-left pixel at (x, y); colour 0 included.
    void put(int x, int y) const;

private:
    std::array<std::array<colour, size>, size> pix_{};
};

} // namespace artgen
