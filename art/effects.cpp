// The crosshair and the explosion frames.
#include "art/palette.h"
#include "art/sprites.h"

#include <cmath>

namespace artgen {

void paint_crosshair(canvas& c)
{
    // Centred on pixel (8, 8), the shot's column.
    c.ellipse(8.5, 8.5, 7, 7, shade(lime, 6));
    // Clearing the inner disc leaves a ring, so the bars and the dot must come after it. On row 8
    // the ring keeps columns 1, 2, 14 and 15; the bars then reach in to 5 and 11, leaving a gap
    // round the dot.
    c.ellipse(8.5, 8.5, 5.2, 5.2, 0);
    c.rect(8, 1, 8, 5, shade(lime, 6));
    c.rect(8, 11, 8, 15, shade(lime, 6));
    c.rect(1, 8, 5, 8, shade(lime, 6));
    c.rect(11, 8, 15, 8, shade(lime, 6));
    c.rect(3, 3, 3, 3, 0);
    c.px(8, 8, shade(red, 6));
}

// t must be 1..8, as it indexes ramp. The outer radius grows from 3.0 to 8.6, and from t = 2 the
// ring is 2.4 wide.
void paint_explosion(canvas& c, int t)
{
    static constexpr colour ramp[9] = {0,
                                       white,
                                       shade(yellow, 7),
                                       shade(yellow, 5),
                                       shade(orange, 5),
                                       shade(orange, 3),
                                       shade(red, 3),
                                       grey(6),
                                       grey(3)};
    const double outer = 2.2 + 0.8 * t;
    const double inner = t == 1 ? 0 : outer - 2.4;
    const int sparks = 3 + t;
    for (int y = 0; y < canvas::size; ++y) {
        for (int x = 0; x < canvas::size; ++x) {
            const double dx = x + 0.5 - 8.5, dy = y + 0.5 - 8.5;
            const double d = std::hypot(dx, dy);
            if (d > outer || d < inner) {
                continue;
            }
            // The later rings break up into sparks.
            const double a = std::atan2(dy, dx) * sparks / 3.14159 + t;
            // The cosine peaks 3 + t times round the ring, one peak per spark. The rising
            // threshold thins them: at t = 5 half the ring stays, at t = 8 (0.6) about 30 percent.
            if (t > 2 && std::cos(a * 3.14159) < (t - 5) / 5.0) {
                continue;
            }
            c.px(x, y, ramp[t]);
        }
    }
}

void paint_target(canvas& c, int kind, int frame)
{
    (kind < 8 ? flyers : floaters)[static_cast<std::size_t>(kind % 8)](c, frame);
    // Outlined last, so that the finished silhouette gets the edge.
    c.outline(ink);
}

} // namespace artgen
