// Every wrapper asks the driver anew; there is no state here.
#include "pixola/devices/mouse.h"

#include "platform/services/machine.h"

namespace pixola {

namespace {

using machine::mouseregs;

// Registers carry signed values by bit pattern: -1 goes out as 65535 and comes back as -1.
u16 bits(i16 v) { return static_cast<u16>(v); }
i16 word(u16 v) { return static_cast<i16>(v); }

// Calls driver function fn; false (and no call) without a driver.
bool call(mouseregs& r, u16 fn)
{
    if (!machine::mousedriverpresent()) {
        return false;
    }
    r.ax = fn;
    machine::mousedriver(r);
    return true;
}

void button_data(u16 fn, i16& button, i16& count, i16& x, i16& y)
{
    mouseregs r;
    r.bx = bits(button);
    if (call(r, fn)) {
        button = word(r.ax);
        count = word(r.bx);
        x = word(r.cx);
        y = word(r.dx);
    }
}

} // namespace

void mouseinit(i16& present, i16& buttons)
{
    present = 0;
    mouseregs r;
    if (call(r, 0)) {
        present = word(r.ax);
        buttons = word(r.bx);
    }
}

void mouseshow()
{
    mouseregs r;
    call(r, 1);
}

void mousehide()
{
    mouseregs r;
    call(r, 2);
}

void mouseposraw(i16& buttons, i16& x, i16& y)
{
    mouseregs r;
    if (call(r, 3)) {
        buttons = word(r.bx);
        x = word(r.cx);
        y = word(r.dx);
    }
}

void mousepos(i16& buttons, i16& x, i16& y)
{
    mouseregs r;
    if (call(r, 3)) {
        buttons = word(r.bx);
        // Two driver units make one column: 638 and 639 both give 319.
        x = word(static_cast<u16>(r.cx >> 1));
        y = word(r.dx);
    }
}

void mousewaitup()
{
    // Each position read is a poll point of the run time, which idles
    // between reads that bring nothing new.
    mouseregs r;
    // Without a driver call returns false and the wait ends at once. The mask 7 looks at the three
    // button bits alone.
    while (call(r, 3) && (r.bx & 7) != 0) {
    }
}

void mousewaitdown(i16& buttons, i16& x, i16& y)
{
    if (machine::mousedriverpresent()) {
        mousewaitdown(buttons, x, y, [] { return false; });
    }
}

void mousewaitdown(i16& buttons, i16& x, i16& y, const std::function<bool()>& stop)
{
    // The reads idle in the run time's poll point, as mousewaitup's do.
    do {
        mousepos(buttons, x, y);
    } while (!stop() && (buttons & 7) == 0);
}

void mousesetraw(const i16& x, const i16& y)
{
    mouseregs r;
    r.cx = bits(x);
    r.dx = bits(y);
    call(r, 4);
}

void mouseset(const i16& x, const i16& y)
{
    mouseregs r;
    // Doubling undoes the halving in mousepos: column 319 goes out as 638 and reads back as 319.
    r.cx = static_cast<u16>(bits(x) << 1);
    r.dx = bits(y);
    call(r, 4);
}

void mousepresses(i16& button, i16& count, i16& x, i16& y) { button_data(5, button, count, x, y); }

void mousereleases(i16& button, i16& count, i16& x, i16& y) { button_data(6, button, count, x, y); }

void mouselimits(const i16& x0, const i16& y0, const i16& x1, const i16& y1)
{
    mouseregs r;
    r.cx = bits(x0);
    r.dx = bits(x1);
    // The driver takes the x range and the y range in separate calls, so cx and dx are loaded
    // again for the second.
    if (call(r, 7)) {
        r.cx = bits(y0);
        r.dx = bits(y1);
        call(r, 8);
    }
}

void mousecursor(const i16& hotx, const i16& hoty, std::span<const u16, 32> masks)
{
    mouseregs r;
    // The hot spot wraps instead of stopping at the edge: 16 becomes 0, -1 becomes 15.
    r.bx = bits(hotx) & 15;
    r.cx = bits(hoty) & 15;
    r.masks = masks.data();
    call(r, 9);
}

} // namespace pixola
