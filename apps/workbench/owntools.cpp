#include "apps/workbench/owntools.h"

#include "apps/workbench/filter.h"

#include "pixola/pixola.h"

#include <algorithm>
#include <string>

namespace workbench {

namespace {

using namespace pixola;

// The picture's pixel under the pointer at screen pixel (x, y).
void on_picture(const session& s, i16& x, i16& y)
{
    x = static_cast<i16>(std::clamp(s.zoom.picture_x(x), 0, 319));
    y = static_cast<i16>(std::clamp(s.zoom.picture_y(y), 0, 199));
}

// Waits for a press of a mouse button, or a key (in key, if asked for):
// the button state and the picture's pixel under the pointer.
i16 press(const session& s, i16& x, i16& y, std::string* key = nullptr)
{
    mouseshow();
    i16 b = 0;
    if (key == nullptr) {
        mousewaitdown(b, x, y);
    } else {
        mousewaitdown(b, x, y, [key] { return !(*key = readkey()).empty(); });
    }
    mousehide();
    on_picture(s, x, y);
    return b;
}

// Follows the button state b while it stays: calls moved with each new
// pixel under the pointer; the state that ended it.
template <class F>
i16 follow(const session& s, i16 b, i16 x, i16 y, F moved)
{
    i16 now = b, nx = x, ny = y;
    mouseshow();
    while (now == b) {
        mousepos(now, nx, ny);
        on_picture(s, nx, ny);
        if (now == b && (nx != x || ny != y)) {
            moved(x, y, nx, ny);
            x = nx;
            y = ny;
        }
    }
    mousehide();
    return now;
}

void set_byte(intarray& image, std::size_t i, int v)
{
    auto& w = image[2 + i / 2];
    const auto u = static_cast<std::uint16_t>(w);
    w = static_cast<i16>(i % 2 == 0 ? (u & 0xFF00) | v : (u & 0x00FF) | (v << 8));
}

// The brush turned over left to right or top to bottom.
intarray flipped(const intarray& brush, bool across)
{
    const int w = brush[0] / 8, h = brush[1];
    intarray out = brush;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int from = getimgpixel(static_cast<i16>(across ? w - 1 - x : x),
                                         static_cast<i16>(across ? y : h - 1 - y), brush.view());
            set_byte(out, static_cast<std::size_t>(y * w + x), from);
        }
    }
    return out;
}

// A right drag: the box from where the button went down to where it came
// up, shown by an exclusive-or outline meanwhile, grabbed as the brush.
void grab(session& s, i16 x0, i16 y0)
{
    i16 x1 = x0, y1 = y0;
    const auto outline = [&] {
        rectangle(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), 255, 255,
                  styleoutline);
    };
    setwmode(3);
    outline();
    follow(s, 2, x0, y0, [&](i16, i16, i16 nx, i16 ny) {
        outline();
        x1 = nx;
        y1 = ny;
        outline();
    });
    outline();
    setwmode(0);
    const int l = std::min(x0, x1), t = std::min(y0, y1), w = std::abs(x1 - x0) + 1,
              h = std::abs(y1 - y0) + 1;
    s.brush = intarray(2 + (w * h + 1) / 2);
    grabimage(l, t, l + w - 1, t + h - 1, s.brush.view(), 0);
    mousewaitup();
}

// (x1, y1) moved so that the line from (x0, y0) runs across, down or at 45
// degrees, or (square) so that the box it spans is a square.
void constrain(i16 x0, i16 y0, i16& x1, i16& y1, bool square)
{
    const int dx = x1 - x0, dy = y1 - y0, ax = std::abs(dx), ay = std::abs(dy);
    const auto towards = [](i16 from, int d, int n) { return static_cast<i16>(from + (d < 0 ? -n : n)); };
    if (square || (ax > ay / 2 && ay > ax / 2)) {
        const int n = std::max(ax, ay);
        x1 = towards(x0, dx, n);
        y1 = towards(y0, dy, n);
    } else if (ax > ay) {
        y1 = y0;
    } else {
        x1 = x0;
    }
}

// A drag from (x0, y0) with button b, shown by an exclusive-or outline (a
// line, or a box when boxed) kept straight or square; where it ended.
i16 rubber(const session& s, i16 b, i16 x0, i16 y0, i16& x1, i16& y1, bool boxed)
{
    const auto outline = [&] {
        if (boxed) {
            rectangle(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), 255, 255,
                      styleoutline);
        } else {
            drawline(x0, y0, x1, y1, 255);
        }
    };
    x1 = x0;
    y1 = y0;
    setwmode(3);
    outline();
    const i16 end = follow(s, b, x0, y0, [&](i16, i16, i16 nx, i16 ny) {
        outline();
        x1 = nx;
        y1 = ny;
        constrain(x0, y0, x1, y1, boxed);
        x1 = static_cast<i16>(std::clamp<int>(x1, 0, 319));
        y1 = static_cast<i16>(std::clamp<int>(y1, 0, 199));
        outline();
    });
    outline();
    setwmode(0);
    return end;
}

// One stroke for each press of the left or the right button, each one undo
// step, until both buttons: stroke(b, x, y) draws it from the pixel (x, y)
// and gives the button state that ended it.
template <class F>
void strokes(session& s, F stroke)
{
    for (;;) {
        i16 x = 0, y = 0;
        const i16 b = press(s, x, y);
        if (b != 1 && b != 2) {
            mousewaitup();
            return;
        }
        const i16 end = stroke(b, x, y);
        setwmode(0);
        s.commit();
        if (end != 0) {
            mousewaitup();
            return; // the other button as well
        }
    }
}

} // namespace

void straight_tool(session& s, bool boxed)
{
    strokes(s, [&s, boxed](i16 b, i16 x0, i16 y0) {
        i16 x1 = 0, y1 = 0;
        const i16 end = rubber(s, b, x0, y0, x1, y1, boxed);
        s.set.apply();
        const int fc = b == 1 ? s.set.fgd : s.set.bkg, bc = b == 1 ? s.set.bkg : s.set.fgd;
        if (boxed) {
            fillrectangle(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), fc, bc,
                          s.set.style, s.set.fill_record());
        } else {
            drawline(x0, y0, x1, y1, static_cast<i16>(fc));
        }
        return end;
    });
}

void pencil_tool(session& s)
{
    strokes(s, [&s](i16 b, i16 x, i16 y) {
        const auto colour = static_cast<i16>(b == 1 ? s.set.fgd : s.set.bkg);
        setwmode(0);
        plot(x, y, colour);
        return follow(s, b, x, y,
                      [colour](i16 ax, i16 ay, i16 bx, i16 by) { drawline(ax, ay, bx, by, colour); });
    });
}

void dropper_tool(session& s)
{
    for (;;) {
        i16 x = 0, y = 0;
        const i16 b = press(s, x, y);
        mousewaitup();
        if (b != 1 && b != 2) {
            return;
        }
        (b == 1 ? s.set.fgd : s.set.bkg) = getpixel(x, y);
        set_colours(s.set.fgd, s.set.bkg);
    }
}

void fill_tool(session& s, bool border)
{
    for (;;) {
        i16 x = 0, y = 0;
        const i16 b = press(s, x, y);
        mousewaitup();
        if (b != 1) {
            return;
        }
        s.set.apply();
        const fillinfo ff = s.set.fill_record();
        border ? borderfill(x, y, ff) : floodfill(x, y, ff);
        s.commit();
    }
}

void brush_tool(session& s)
{
    for (;;) {
        i16 x = 0, y = 0;
        std::string key;
        const i16 b = press(s, x, y, &key);
        const bool grabbed = s.brush.ubound() >= 2;
        if (grabbed && (key == "x" || key == "X" || key == "y" || key == "Y")) {
            s.brush = flipped(s.brush, key == "x" || key == "X");
        } else if (key == "t" || key == "T") {
            s.brush_clear = !s.brush_clear;
        } else if (!key.empty()) {
            beep();
        } else if (b == 2) {
            grab(s, x, y);
        } else if (b == 1 && grabbed) {
            setwmode(s.brush_clear ? 4 : 0);
            putimage(x, y, 320, 200, s.brush.view(), 0);
            setwmode(0);
            s.commit();
            mousewaitup();
        } else {
            mousewaitup();
            if (b != 1) {
                return;
            }
            beep(); // nothing grabbed yet
        }
    }
}

} // namespace workbench
