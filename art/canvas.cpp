/*
 * Paints a small grid of colour numbers in which 0 means empty. The shapes pass the pixels they
 * cover to px, which clips at the border, so a shape may overhang the cell. Later shapes overwrite
 * earlier ones, and painting with 0 cuts a hole. outline needs the finished silhouette, so it
 * follows the shapes, and put then copies the cell to the screen.
 */
#include "art/canvas.h"

#include "pixola/core/pixels.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace artgen {

void canvas::px(int x, int y, colour c)
{
    if (x >= 0 && x < size && y >= 0 && y < size) {
        pix_[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = c;
    }
}

colour canvas::at(int x, int y) const
{
    // Reading 0 beyond the edge lets outline test all four neighbours of a border pixel.
    if (x < 0 || x >= size || y < 0 || y >= size) {
        return 0;
    }
    return pix_[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

void canvas::rect(int x0, int y0, int x1, int y1, colour c)
{
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            px(x, y, c);
        }
    }
}

void canvas::ellipse(double cx, double cy, double rx, double ry, colour c)
{
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Whole coordinates are pixel borders: cx = 8 centres the shape between columns 7 and
            // 8, cx = 8.5 on column 8.
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) {
                px(x, y, c);
            }
        }
    }
}

void canvas::line(double x0, double y0, double x1, double y1, double width, colour c)
{
    const double vx = x1 - x0, vy = y1 - y0;
    // The floor keeps the division defined when both ends coincide; t is then 0 and a round dot
    // results.
    const double len2 = std::max(vx * vx + vy * vy, 1e-9);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double px0 = x + 0.5 - x0, py0 = y + 0.5 - y0;
            const double t = std::clamp((px0 * vx + py0 * vy) / len2, 0.0, 1.0);
            const double dx = px0 - t * vx, dy = py0 - t * vy;
            if (dx * dx + dy * dy <= width * width / 4) {
                px(x, y, c);
            }
        }
    }
}

void canvas::poly(std::initializer_list<std::pair<double, double>> points, colour c)
{
    const std::vector<std::pair<double, double>> p(points);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double fx = x + 0.5, fy = y + 0.5;
            bool inside = false;
            for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
                const auto [xi, yi] = p[i];
                const auto [xj, yj] = p[j];
                // The first test passes only if the edge crosses this row's centre line, so yi and
                // yj differ and the division is defined.
                if ((yi > fy) != (yj > fy) && fx < (xj - xi) * (fy - yi) / (yj - yi) + xi) {
                    inside = !inside;
                }
            }
            if (inside) {
                px(x, y, c);
            }
        }
    }
}

void canvas::outline(colour c)
{
    // Neighbours are read from a copy; otherwise each new outline pixel would count as painted and
    // the outline would spread right and down.
    canvas before = *this;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (before.at(x, y) == 0 && (before.at(x - 1, y) != 0 || before.at(x + 1, y) != 0 ||
                                         before.at(x, y - 1) != 0 || before.at(x, y + 1) != 0)) {
                px(x, y, c);
            }
        }
    }
}

void canvas::put(int x, int y) const
{
    for (int r = 0; r < size; ++r) {
        for (int i = 0; i < size; ++i) {
            pixola::plot(static_cast<pixola::i16>(x + i), static_cast<pixola::i16>(y + r), at(i, r));
        }
    }
}

} // namespace artgen
