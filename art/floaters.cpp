// Target kinds 8..15: jellyfish, hot-air balloon, biplane, rocket, owl,
// kite, parachute and sea mine.
#include "art/palette.h"
#include "art/sprites.h"

#include <cmath>

namespace artgen {

namespace {

void jellyfish(canvas& c, int f)
{
    const double squeeze = 0.6 * sway(f);
    c.ellipse(8, 6, 6 - squeeze, 4.5 + squeeze, shade(pink, 5));
    // Clears rows 6 to 8 of the bell; the tentacles start at y = 7, so they must be drawn
    // afterwards.
    c.rect(1, 6, 14, 8, 0);
    c.ellipse(8, 6, 6 - squeeze, 1.2, shade(pink, 3));
    c.ellipse(6, 3.5, 1.5, 1, shade(pink, 7));
    for (int i = 0; i < 4; ++i) {
        const double x = 4 + 2.7 * i;
        // The bend pattern moves along by one tentacle per frame: in frame 0 tentacles 0 and 1
        // bend right, in frame 1 it is 3 and 0.
        const double bend = ((i + f) % 4 < 2 ? 1 : -1) * 0.9;
        c.line(x, 7, x + bend, 11, 1.1, shade(magenta, 5));
        c.line(x + bend, 11, x - bend * 0.5, 14.5, 1.1, shade(magenta, 4));
    }
}

void hot_air(canvas& c, int f)
{
    const int bob = swing(f) > 0 ? 1 : 0;
    for (int s = 0; s < 5; ++s) {
        // Each ellipse paints over the one before, so the widest, s = 2 (5.5), sets the outline;
        // yellow at 4.3 and red at 3.1 then lie inside it as stripes.
        const double w = 5.5 - 1.2 * std::abs(s - 2);
        c.ellipse(8, 5.5 + bob, w, 5, s % 2 ? shade(yellow, 6) : shade(red, 4));
    }
    c.line(4.5, 9.5 + bob, 6.8, 12.5 + bob, 0.9, grey(6));
    c.line(11.5, 9.5 + bob, 9.2, 12.5 + bob, 0.9, grey(6));
    c.rect(6, 12 + bob, 9, 14 + bob, shade(brown, 3));
}

void biplane(canvas& c, int f)
{
    c.rect(3, 4, 11, 4, shade(red, 5));
    c.rect(3, 11, 11, 11, shade(red, 3));
    c.rect(4, 5, 4, 10, grey(8));
    c.rect(10, 5, 10, 10, grey(8));
    c.poly({{1, 6}, {13, 6.5}, {13, 9.5}, {3, 9}, {1, 8}}, shade(red, 4));
    c.poly({{0.5, 4}, {2.5, 4}, {3, 7}, {0.5, 7}}, shade(red, 4));
    c.ellipse(8, 6.2, 1.5, 1, grey(2));
    c.rect(13, 7, 13, 8, grey(4));
    // Even frames draw a long pale blade, odd ones a short darker one, so the propeller seems to
    // spin.
    const double blade = f % 2 ? 1.2 : 4;
    c.line(14.5, 7.5 - blade, 14.5, 8 + blade, 1, f % 2 ? grey(7) : grey(11));
}

void rocket(canvas& c, int f)
{
    static constexpr double flame[4] = {2.5, 3.6, 2.9, 3.9};
    // The lower end stays at y = 16 for any flame length; only the top moves, from 12.5 in frame 0
    // to 11.4 in frame 1. The hull is drawn later and covers what rises above 11.5.
    c.ellipse(8, 15 - flame[f] / 2 + 0.5, 1.8, flame[f] / 2 + 0.5, shade(orange, 5));
    c.ellipse(8, 14 - flame[f] / 3, 0.9, flame[f] / 3 + 0.3, shade(yellow, 7));
    c.poly({{4.5, 8}, {6, 8}, {6, 12}, {4, 12.5}}, shade(red, 4));
    c.poly({{11.5, 8}, {10, 8}, {10, 12}, {12, 12.5}}, shade(red, 4));
    c.poly({{8, 0.5}, {10.2, 4}, {10.2, 11.5}, {5.8, 11.5}, {5.8, 4}}, grey(11));
    c.rect(6, 10, 9, 10, grey(7));
    c.ellipse(8, 5.5, 1.2, 1.2, shade(azure, 5));
}

void owl(canvas& c, int f)
{
    const double spread = 0.8 * (1 + sway(f));
    // The wings come before the body, which hides their inner edges as they spread.
    c.ellipse(4 - spread, 9.5, 2.3, 4, shade(brown, 2));
    c.ellipse(12 + spread, 9.5, 2.3, 4, shade(brown, 2));
    c.ellipse(8, 8.5, 5, 6, shade(brown, 4));
    c.ellipse(8, 11, 3, 3, shade(tan, 5));
    c.poly({{3.5, 1.5}, {6, 4}, {3.5, 4.5}}, shade(brown, 3));
    c.poly({{12.5, 1.5}, {10, 4}, {12.5, 4.5}}, shade(brown, 3));
    c.ellipse(6, 6.5, 2, 2, white);
    c.ellipse(10, 6.5, 2, 2, white);
    // The owl blinks in frame 2 alone: lids two pixels wide replace the pupils.
    if (f == 2) {
        c.rect(5, 6, 6, 6, shade(brown, 2));
        c.rect(9, 6, 10, 6, shade(brown, 2));
    } else {
        c.px(6, 6, grey(0) + 1);
        c.px(9, 6, grey(0) + 1);
    }
    c.poly({{7.3, 8}, {8.7, 8}, {8, 9.8}}, shade(orange, 5));
}

void kite(canvas& c, int f)
{
    c.poly({{8, 0.5}, {13, 5}, {8, 10.5}, {3, 5}}, shade(blue, 4));
    // Two yellow quarters over the blue diamond, upper right and lower left, make the check.
    c.poly({{8, 0.5}, {13, 5}, {8, 5}}, shade(yellow, 6));
    c.poly({{8, 5}, {3, 5}, {8, 10.5}}, shade(yellow, 6));
    c.line(8, 10.5, 8 + 1.5 * sway(f), 15, 1, grey(11));
    c.rect(7 + sway(f), 12, 8 + sway(f), 12, shade(red, 5));
    // The cast cuts towards zero, so 1.5 and -1.5 become 1 and -1 and the bow swings equally far
    // both ways.
    c.rect(8 + static_cast<int>(1.5 * sway(f)), 14, 9 + static_cast<int>(1.5 * sway(f)), 14, shade(red, 5));
}

void parachute(canvas& c, int f)
{
    const double lean = 1.3 * sway(f);
    c.ellipse(8 + lean, 5, 6.5, 4.5, shade(green, 5));
    // The cords start at y = 5, inside these cleared rows, so they have to follow.
    c.rect(1, 5, 15, 9, 0);
    c.ellipse(8 + lean, 5, 2, 4.5, shade(lime, 6));
    // Only the upper ends lean; the lower ends stay fixed at the load, which is drawn over them.
    c.line(2 + lean, 5, 7, 11, 0.8, grey(10));
    c.line(14 + lean, 5, 9, 11, 0.8, grey(10));
    c.rect(6, 11, 10, 14, shade(brown, 4));
    c.rect(6, 12, 10, 12, shade(brown, 2));
}

void mine(canvas& c, int f)
{
    // Frame 4 would turn by a full eighth of a circle and look like frame 0, so the four frames
    // loop without a jump.
    const double turn = f * 3.14159 / 16; // eight spikes: a quarter step per frame
    for (int k = 0; k < 8; ++k) {
        const double a = turn + k * 3.14159 / 4;
        c.line(8, 8, 8 + 7 * std::cos(a), 8 + 7 * std::sin(a), 1.4, shade(steel, 6));
    }
    c.ellipse(8, 8, 4.6, 4.6, shade(steel, 3));
    c.ellipse(6.8, 6.8, 1.3, 1.3, shade(steel, 6));
    c.ellipse(8, 8, 1.2, 1.2, f % 2 ? shade(red, 7) : shade(red, 4));
}

} // namespace

// The position is the kind less 8, since paint_target indexes with kind % 8: mine, at 7, is kind
// 15. Reordering the table renumbers the targets.
const std::array<painter, 8> floaters{jellyfish, hot_air, biplane, rocket, owl, kite, parachute, mine};

} // namespace artgen
