// Wrappers over the mouse driver. Each one does nothing when no pointing
// device is installed, leaving its arguments as they were (mouseinit alone
// writes present first). The pixel-unit calls convert between the driver's
// 640-unit width and the 320 screen columns; y is the same in both.
#pragma once

#include "pixola/core/types.h"

#include <functional>
#include <span>

namespace pixola {

// present := 0; with a driver: reset it, present := -1 when reset, buttons := their number.
void mouseinit(i16& present, i16& buttons);
// Shows or hides the driver's cursor; the host draws it over the picture.
void mouseshow();
void mousehide();
// Button state (bit 0 left, 1 right, 2 middle) and position in driver units.
void mouseposraw(i16& buttons, i16& x, i16& y);
// As mouseposraw, with x in screen columns 0..319.
void mousepos(i16& buttons, i16& x, i16& y);
// Returns once no button is down.
void mousewaitup();
// Waits until a button (left, right or middle) is down: buttons := the
// button state, x, y := where, in screen columns as mousepos gives them.
// Each look at the driver is a poll point, which sleeps while nothing new
// comes in: the wait never spins. Returns at once without a driver, its
// arguments as they were.
void mousewaitdown(i16& buttons, i16& x, i16& y);
// As mousewaitdown, and ends as well once stop() holds (a key read beside
// the buttons, say). stop runs after every look, the last one too; without
// a driver it alone ends the wait, so it must read input itself then.
void mousewaitdown(i16& buttons, i16& x, i16& y, const std::function<bool()>& stop);
// Moves the cursor to (x, y) in driver units (x 0..639).
void mousesetraw(const i16& x, const i16& y);
// Moves the cursor to screen pixel (x, y).
void mouseset(const i16& x, const i16& y);
// In: button number 0 left, 1 right, 2 middle. Out: button := the button
// state, count := presses (releases) of it since the last such call, x, y :=
// where, in driver units.
void mousepresses(i16& button, i16& count, i16& x, i16& y);
void mousereleases(i16& button, i16& count, i16& x, i16& y);
// Confines the cursor to x0..x1, y0..y1 in driver units.
void mouselimits(const i16& x0, const i16& y0, const i16& x1, const i16& y1);
// The cursor shape: 16 screen-mask words, then 16 cursor-mask words; the hot
// spot is kept inside the 16 x 16 shape.
void mousecursor(const i16& hotx, const i16& hoty, std::span<const u16, 32> masks);

} // namespace pixola
