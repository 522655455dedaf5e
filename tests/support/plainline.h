// A line as the plain Bresenham walk draws it, apart from the library's own
// line code: from the first end, one pixel a step, x the major axis only
// when strictly wider. Tests hold routines to it; the benches take its
// pixels as the bare stores of a line.
#pragma once

#include <cstdlib>

namespace plain_line {

// Calls visit(x, y) for each pixel of the line from (x0, y0) to (x1, y1), in order.
template <class Visit>
void walk(int x0, int y0, int x1, int y1, Visit visit)
{
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
    const bool xmajor = dy < dx;
    const int major = xmajor ? dx : dy, minor = xmajor ? dy : dx;
    int x = x0, y = y0;
    for (int n = major + 1, e = 2 * minor - major; n > 0; --n) {
        visit(x, y);
        (xmajor ? x : y) += xmajor ? sx : sy;
        if (e >= 0) {
            e += 2 * minor - 2 * major;
            (xmajor ? y : x) += xmajor ? sy : sx;
        } else {
            e += 2 * minor;
        }
    }
}

} // namespace plain_line
