// The seam between the run-time services and the machine they run on, in
// three pieces: the backend a machine supplies (display, clock, input pump,
// present, blocking waits, sound, the pointer and close requests), the input
// sink the backend delivers input to, and the trace observer that hears what
// the program prints, sounds and ends with, for a backend that records it.
// The services (console, key buffer, tone queue, clock, mouse driver, colour
// table, files) are written once over it. Only the calls marked as blocking
// may block, and all waiting in the program goes through them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace pixola::host {

// The mouse driver's cursor as the host should overlay it on the picture
// (never drawn into the frame buffer).
struct cursorview {
    // Whether the driver shows the cursor now.
    bool shown = false;
    int x = 0, y = 0;                     // hot-spot position in screen pixels
    int hotx = 0, hoty = 0;               // hot spot inside the 16 x 16 shape
    const std::uint16_t* masks = nullptr; // 16 screen-mask words, then 16 cursor-mask words
};

// What a presented frame consists of.
struct frameview {
    const std::uint8_t* pixels = nullptr; // 64,000 bytes, row after row
    const std::uint8_t* dac = nullptr;    // 768 bytes: red, green, blue of 256 registers, 0..63
    // The mouse cursor to overlay.
    cursorview cursor;
};

// Where a backend delivers input, and nothing else: the services own the
// queues behind it and hand it to backend::pump at every poll point.
class inputsink {
public:
    // Called by pump for each key pressed: one byte for an ordinary key, or
    // 0 followed by the scan code. Dropped when the 15-key buffer is full.
    virtual void key(std::string_view code) = 0;
    // Called by pump when the pointer moved to drvx, drvy in mouse-driver
    // units (x 0..639, y 0..199), before the driver's limits are applied.
    virtual void pointer(int drvx, int drvy) = 0;
    // Called by pump when a captured, relative mouse moved by dx, dy
    // mouse-driver units; the driver keeps the pointer inside its limits.
    virtual void pointerby(int dx, int dy)
    {
        (void)dx;
        (void)dy;
    }
    // Called by pump when the mouse buttons held changed: bit 0 left, bit 1
    // right, bit 2 middle.
    virtual void mousebuttons(unsigned bits) = 0;
    // Called by pump when the game port changed: raw axis counts and the two buttons.
    virtual void joystick(int countx, int county, bool buttona, bool buttonb) = 0;

protected:
    ~inputsink() = default;
};

// The trace points: what the program prints and sounds, and how it ends, at
// the moment of the call. The services call the observer their backend
// supplies (backend::tracer), if it supplies one: the headless backend
// writes its trace from them, the page keeps the same record for its tests,
// and the SDL window prints the text it has no window to show. The defaults
// hear nothing.
class observer {
public:
    virtual ~observer() = default;

    // Called by the console (printtext, printcells) for each text it draws
    // at row, col in colour, before drawing it; a filter's own line over the
    // picture (the workbench's tool line) is told the same way.
    virtual void ontext(int row, int col, int colour, std::string_view text)
    {
        (void)row;
        (void)col;
        (void)colour;
        (void)text;
    }
    // Called by tone before it queues hz for ticks clock ticks.
    virtual void ontone(int hz, double ticks)
    {
        (void)hz;
        (void)ticks;
    }
    // Called by beep before it queues the bell.
    virtual void onbeep() {}
    // Called by playnotes with its note string, before the first note.
    virtual void onnotes(std::string_view notes) { (void)notes; }
    // Called once by the program's run wrapper (its main, or the function
    // its main calls) with the exit status the run ends with: the last call.
    virtual void onexit(int status) { (void)status; }
};

// A machine the services run on: the SDL2 window, the headless script
// runner or the browser page. One is installed with use before the program
// starts; the services call it from their poll points.
class backend {
public:
    virtual ~backend() = default;

    // Called by setgraphics; false when the 320 x 200 x 256 mode cannot be shown.
    virtual bool opendisplay() = 0;
    // Called when the backend is installed: whether a pointing device (the
    // mouse driver) is there for the whole run.
    virtual bool haspointer() const = 0;
    // Called by the clock services: local time of day, in seconds since
    // midnight, at nowus() == 0.
    virtual double midnightseconds() const = 0;
    // Called by every poll point, wait and timed service: monotonic
    // microseconds since the backend started (virtual when headless).
    virtual std::int64_t nowus() = 0;

    // Called by every poll point: hands pending input to the sink. Never blocks.
    virtual void pump(inputsink& sink) = 0;
    // Called by every poll point after pump: set once the host wants the run
    // to end (window closed, script done), the exit status it must end with.
    virtual std::optional<int> quitstatus() = 0;
    // Called by a poll point to show a frame, at most 60 times a second and
    // only when the picture, the colour table or the cursor changed.
    virtual void present(const frameview& frame) = 0;

    // Blocking. Called by the timed waits (tones, the retrace, sleepuntil):
    // sleeps until the deadline (nowus() >= us).
    virtual void sleepuntil(std::int64_t us) = 0;
    // Blocking. Called by the waits for input (getkey, a poll loop that found
    // nothing for a while): sleeps until input arrives or the deadline passes.
    virtual void waitevent(std::int64_t us) = 0;

    // Called by the tone queue a little before each square-wave segment of
    // the speaker is due, on the nowus() clock; hz 0 is silence. Segments
    // arrive in time order and never overlap.
    virtual void sound(std::int64_t startus, std::int64_t endus, int hz) = 0;
    // Called by closerequests: while on, a request to close (the window's
    // close button) is handed to the sink as the key
    // keys::extended(keys::scan::close_request) instead of ending the run.
    // Off at the start.
    virtual void closerequests(bool on) { (void)on; }
    // Called by the mouse driver when the program moved its position
    // (driver function 4, mouseset), in driver units.
    virtual void warppointer(int drvx, int drvy)
    {
        (void)drvx;
        (void)drvy;
    }
    // Called by joyaxis: the program plays with the joystick now. A backend
    // that feeds the game port from other sources learns from this what the
    // program is doing.
    virtual void stickread() {}
    // Called by trace() at each trace point: the observer of this machine,
    // or null when it keeps no trace.
    virtual observer* tracer() { return nullptr; }
};

// Called once by a program's start (or a test) before the program runs, and
// with null at its end: installs the backend the services run on.
void use(std::unique_ptr<backend> b);
// Called by the services at every poll point: the installed backend.
backend& current();
// Called by a program to put f(installed backend) in its place, the services
// left as they are: its own filter in front of the machine, and taking it
// away again.
void wrap(const std::function<std::unique_ptr<backend>(std::unique_ptr<backend>)>& f);
// Called by the services at each trace point, and by a program's run
// wrapper for onexit: the installed backend's observer, or one that hears
// nothing.
observer& trace();
// Called by a backend's pump when it dumps the picture on request (a
// headless shot): the frame buffer, the colour table and the cursor as they
// are at this moment, presented or not. Valid until the program runs on.
frameview picture();

// Thrown by a poll point when the host ends the run; caught only where the
// program is started (main, or a test fixture).
struct quit {
    // The exit status the run ends with.
    int status;
};

} // namespace pixola::host
