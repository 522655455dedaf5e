// The page as the browser backends reach it: a thin bridge to the JavaScript
// layer (host.js) that owns the canvas, the input queue, the waits, the
// speaker and the record of what the program printed and sounded.
#pragma once

#include "platform/host.h"

#include <string>
#include <string_view>

namespace pixola::web::page {

// Milliseconds on the page's clock since the layer started.
double now_ms();
// Local time of day, in seconds since midnight, at now_ms() == 0.
double midnightseconds();

// Whether the page has a canvas to show the picture on.
bool opencanvas();
// Shows a frame on the canvas.
void show(const host::frameview& frame);

struct event {
    enum class kind { none, key, pointer, buttons, pad };
    kind what = kind::none;
    std::string key; // key: the DOM key name
    bool shift = false, ctrl = false, alt = false;
    int x = 0, y = 0;          // pointer: driver units; pad: raw stick axes
    unsigned buttons = 0;      // buttons: held, bit 0 left, 1 right, 2 middle
    bool a = false, b = false; // pad: the two buttons
    bool left = false, right = false, up = false, down = false; // pad: the D-pad
    bool connected = false;                                     // pad: false once the last one is gone
};
// The oldest input event the page has queued; kind::none when there is none.
event nextevent();

// Blocking: hands the page its turn for ms milliseconds at least (0: for
// one turn), or until input arrives when oninput is set.
void wait(double ms, bool oninput);
// Gives the page a turn when a frame's time has gone by without one, so that
// a long computation between two waits never freezes the tab.
void turn_if_due();

// One square-wave segment of the speaker on the now_ms() clock; hz 0 is silence.
void sound(double startms, double endms, int hz);

// The record the page keeps of the program's trace points.
void text(int row, int col, int colour, std::string_view s);
void tone(int hz, double ticks);
void beep();
void notes(std::string_view s);
void exited(int status);

} // namespace pixola::web::page
