// The sprites of the sheet, each painted into one 16 x 16 cell.
#pragma once

#include "art/canvas.h"

#include <array>

namespace artgen {

constexpr int kinds = 16;
constexpr int frames = 4;

void paint_crosshair(canvas& c);
// Frame t = 1..8: each larger and dimmer than the one before; they are
// drawn over one another, so each adds its ring to the ones before.
void paint_explosion(canvas& c, int t);
// Kind 0..15, frame 0..3; frame 3 leads back into frame 0.
void paint_target(canvas& c, int kind, int frame);

// Paints one kind of target at frame 0..3.
using painter = void (*)(canvas& c, int frame);
// The painters of kinds 0..7 and of kinds 8..15.
extern const std::array<painter, 8> flyers;
extern const std::array<painter, 8> floaters;

// The loop every animation follows: 0, +1, 0, -1.
constexpr int swing(int frame) { return frame == 1 ? 1 : frame == 3 ? -1 : 0; }
// 1, 0, -1, 0: a quarter turn ahead of swing.
constexpr int sway(int frame) { return frame == 0 ? 1 : frame == 2 ? -1 : 0; }

} // namespace artgen
