// Target kinds 0..7: bird, saucer, balloon, bat, bee, butterfly,
// helicopter and ghost.
#include "art/palette.h"
#include "art/sprites.h"

namespace artgen {

namespace {

// The parts are painted back to front, tail first and wings last, so the wings lie over the body
// in every frame.
void bird(canvas& c, int f)
{
    const double tip = 8 - 4.5 * sway(f); // wings up, level, down, level
    c.poly({{2, 6.5}, {4.5, 8}, {2, 9.5}}, shade(azure, 2));
    c.ellipse(8, 8.5, 5, 3, shade(azure, 4));
    c.ellipse(8, 9.5, 3.5, 1.6, shade(azure, 7));
    c.ellipse(11.5, 6.5, 2.4, 2.4, shade(azure, 4));
    c.poly({{13.5, 5.5}, {15.5, 6.8}, {13.5, 7.6}}, shade(orange, 5));
    c.px(12, 6, white);
    // With tip at 3.5, 8, 12.5 and 8 in frames 0 to 3, the second wing ends half a unit lower and
    // is one shade lighter, which keeps the two apart.
    c.line(7, 8, 4, tip, 2.6, shade(azure, 2));
    c.line(9, 8, 6.5, tip + 0.5, 2.2, shade(azure, 3));
}

void saucer(canvas& c, int f)
{
    c.ellipse(8, 7, 3.5, 3.5, shade(cyan, 6));
    c.ellipse(8, 6, 1.2, 1.2, white);
    c.ellipse(8, 10, 7.5, 2.5, grey(9));
    c.ellipse(8, 11, 6, 1.3, grey(6));
    // The lamps stand at columns 3, 6, 9 and 12, and only lamp f is bright, so the light moves one
    // lamp right per frame and starts over after frame 3.
    for (int i = 0; i < 4; ++i) {
        c.px(3 + 3 * i, 10, i == f ? shade(red, 7) : shade(red, 2));
    }
    c.ellipse(8, 13.4, 2, 0.9, shade(lime, 6 - (f & 1) * 2));
}

void balloon(canvas& c, int f)
{
    // Only frame 1 lifts the balloon, by one whole row; the string's lower end stays at 15.4, so
    // the string stretches.
    const int lift = swing(f) > 0 ? -1 : 0;
    c.ellipse(8, 6 + lift, 5, 5.6, shade(red, 4));
    c.ellipse(6.5, 4 + lift, 1.4, 2, shade(red, 7));
    c.poly({{7, 11.5 + lift}, {9, 11.5 + lift}, {8, 12.8 + lift}}, shade(red, 2));
    c.line(8, 13 + lift, 8 + 1.5 * sway(f), 15.4, 1, grey(11));
}

void bat(canvas& c, int f)
{
    const double tip = 7 - 4 * sway(f);
    const colour wing = shade(purple, 2), body = shade(purple, 3);
    c.poly({{8, 7}, {1, tip}, {2.5, tip + 3}, {4.5, tip + 2}, {6, 11}}, wing);
    // Mirrors the left wing about x = 8 (1 becomes 15, 6 becomes 10), so a change to one wing
    // needs the same in the other.
    c.poly({{8, 7}, {15, tip}, {13.5, tip + 3}, {11.5, tip + 2}, {10, 11}}, wing);
    c.ellipse(8, 9, 2.4, 3, body);
    c.poly({{6, 7}, {6.5, 4.5}, {8, 6.5}, {9.5, 4.5}, {10, 7}}, body);
    c.px(7, 7, shade(red, 7));
    c.px(8, 7, shade(red, 7));
}

void bee(canvas& c, int f)
{
    const colour wings = grey(13);
    // This wing is painted before the body, which hides its root; the other comes after the body
    // and lies over it. Both must test f the same way to beat together.
    if (f % 2 == 0) {
        c.ellipse(6.5, 4, 2.5, 3, wings);
    } else {
        c.ellipse(5, 5.5, 3.5, 1.8, wings);
    }
    c.ellipse(8, 10, 5.5, 3.5, shade(yellow, 5));
    c.rect(6, 7, 6, 13, grey(0) + 1);
    c.rect(9, 7, 9, 13, grey(0) + 1);
    c.poly({{13, 9.5}, {15.5, 10}, {13, 10.8}}, grey(1));
    c.ellipse(3, 9.5, 2, 2, grey(2));
    c.px(2, 9, white);
    if (f % 2 == 0) {
        c.ellipse(10, 4.5, 2, 2.5, wings);
    } else {
        c.ellipse(11, 5.5, 3, 1.6, wings);
    }
}

void butterfly(canvas& c, int f)
{
    const double w = 6 - 2 * (1 - sway(f)); // open, half, closed, half
    c.ellipse(8 - w / 2, 5.5, w / 2 + 0.5, 4, shade(orange, 5));
    c.ellipse(8 + w / 2, 5.5, w / 2 + 0.5, 4, shade(orange, 5));
    c.ellipse(8 - w / 2.5, 11, w / 3 + 0.5, 2.8, shade(orange, 3));
    c.ellipse(8 + w / 2.5, 11, w / 3 + 0.5, 2.8, shade(orange, 3));
    // w is 6, 4, 2 and 4 over the loop. At 2 the spots would fall on columns 7 and 9, the first of
    // them under the body, so the closed wings get none.
    if (w > 3) {
        c.px(static_cast<int>(8 - w / 2), 5, shade(yellow, 7));
        c.px(static_cast<int>(8 + w / 2), 5, shade(yellow, 7));
    }
    c.rect(7, 3, 8, 13, grey(2));
    c.line(7.5, 3, 5.5, 0.6, 1, grey(2));
    c.line(8.5, 3, 10.5, 0.6, 1, grey(2));
}

void helicopter(canvas& c, int f)
{
    // Half the blade's length in each frame, indexed directly by f, which must therefore be 0..3.
    static constexpr double rotor[4] = {7, 4.5, 1.2, 4.5};
    c.line(2, 8, 8, 8.5, 1.8, shade(green, 3));
    c.ellipse(10, 9, 4.5, 3.5, shade(green, 4));
    c.ellipse(12, 8, 2, 1.8, shade(cyan, 6));
    c.rect(7, 13, 14, 13, grey(5));
    c.rect(9, 12, 9, 12, grey(5));
    c.rect(12, 12, 12, 12, grey(5));
    c.rect(10, 4, 10, 5, grey(4));
    c.line(10 - rotor[f], 3.5, 10 + rotor[f], 3.5, 1.1, grey(9));
    // The tail rotor runs against the main one: it spans 7.5 to 8.5 in frame 0, when the main
    // blade is longest, and 4.5 to 11.5 in frame 2.
    c.line(1.5, 6 + sway(f) * 1.5, 1.5, 10 - sway(f) * 1.5, 1, grey(9));
}

void ghost(canvas& c, int f)
{
    const colour body = shade(violet, 7);
    c.ellipse(8, 6.5, 5.5, 5.5, body);
    c.rect(3, 7, 12, 12, body);
    for (int i = 0; i < 4; ++i) {
        // The rags are 3 wide and 3 apart, so they join into one hem at any sway.
        const double x = 3.5 + 3 * i + 0.75 * sway(f);
        c.poly({{x - 1, 12}, {x + 0.5, 14.8}, {x + 2, 12}}, body);
    }
    c.ellipse(6, 6.5, 1.2, 1.7, grey(1));
    c.ellipse(10, 6.5, 1.2, 1.7, grey(1));
    c.px(6 + swing(f), 6, white);
    c.px(10 + swing(f), 6, white);
}

} // namespace

// The position in this list is the kind number, so reordering changes which target a kind shows.
// The extern declaration in the header gives this const table external linkage.
const std::array<painter, 8> flyers{bird, saucer, balloon, bat, bee, butterfly, helicopter, ghost};

} // namespace artgen
