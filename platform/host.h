// The seam between the run-time services and the machine they run on.
// The services (console, key buffer, tone queue, clock, mouse driver, colour
// table, files) are written once over this interface; a backend supplies a
// window or a script, a clock, input and sound. Only the calls marked as
// blocking may block, and all waiting in the program goes through them.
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

// Where a backend delivers input; the services own the queues behind it.
class inputsink {
public:
    // One key: one byte for an ordinary key, or 0 followed by the scan code.
    // Dropped when the 15-key buffer is full.
    virtual void key(std::string_view code) = 0;
    // The pointer in mouse-driver units (x 0..639, y 0..199) before the
    // driver's limits are applied.
    virtual void pointer(int drvx, int drvy) = 0;
    // The pointer moved by dx, dy mouse-driver units (a captured, relative
    // mouse); the driver keeps it inside its limits.
    virtual void pointerby(int dx, int dy)
    {
        (void)dx;
        (void)dy;
    }
    // Mouse buttons held now: bit 0 left, bit 1 right, bit 2 middle.
    virtual void mousebuttons(unsigned bits) = 0;
    // The game port: raw axis counts and the two buttons.
    virtual void joystick(int countx, int county, bool buttona, bool buttonb) = 0;
    // The frame buffer and colour table as they are at this moment, shown
    // or not (for a backend that dumps the picture on request).
    virtual frameview picture() const = 0;

protected:
    ~inputsink() = default;
};

// A machine the services run on: the SDL2 window, the headless script
// runner or the browser page. One is installed with use before the program
// starts; the services call it from their poll points.
class backend {
public:
    virtual ~backend() = default;

    // Called by setgraphics; false when the 320 x 200 x 256 mode cannot be shown.
    virtual bool opendisplay() = 0;
    // Whether a pointing device (the mouse driver) is installed.
    virtual bool haspointer() const = 0;
    // Local time of day, in seconds since midnight, at nowus() == 0.
    virtual double midnightseconds() const = 0;
    // Monotonic microseconds since the backend started (virtual when headless).
    virtual std::int64_t nowus() = 0;

    // Called by every poll point: hands pending input to the sink. Never blocks.
    virtual void pump(inputsink& sink) = 0;
    // Set once the host wants the run to end (window closed, script done):
    // the exit status the program must end with.
    virtual std::optional<int> quitstatus() = 0;
    // Shows a frame. Called from poll points, at most 60 times a second and
    // only when the picture or the colour table changed.
    virtual void present(const frameview& frame) = 0;

    // Blocking: sleeps until the deadline (nowus() >= us).
    virtual void sleepuntil(std::int64_t us) = 0;
    // Blocking: sleeps until input arrives or the deadline passes.
    virtual void waitevent(std::int64_t us) = 0;

    // One square-wave segment of the speaker, scheduled on the nowus() clock;
    // hz 0 is silence. Segments arrive in time order and never overlap.
    virtual void sound(std::int64_t startus, std::int64_t endus, int hz) = 0;
    // While on, a request to close (the window's close button) is handed to
    // the sink as the key keys::extended(keys::scan::closerequest) instead
    // of ending the run. Off at the start.
    virtual void closerequests(bool on) { (void)on; }
    // The mouse driver moved its position (driver function 4).
    virtual void warppointer(int drvx, int drvy)
    {
        (void)drvx;
        (void)drvy;
    }
    // The program reads the game port's stick (joyaxis): it plays with the
    // joystick now. A backend that feeds the port from other sources learns
    // from this what the program is doing.
    virtual void stickread() {}

    // Trace points: what the program prints and sounds, at the moment of the call.
    virtual void ontext(int row, int col, int colour, std::string_view text)
    {
        (void)row;
        (void)col;
        (void)colour;
        (void)text;
    }
    // What the program played, for a trace: a tone of hz for ticks clock ticks,
    // a beep, a note string. Only the headless backend records them.
    virtual void ontone(int hz, double ticks)
    {
        (void)hz;
        (void)ticks;
    }
    virtual void onbeep() {}
    virtual void onnotes(std::string_view notes) { (void)notes; }
    // The program ends with this status (last call).
    virtual void onexit(int status) { (void)status; }
};

// Installs the backend the services run on; called once before the program starts.
void use(std::unique_ptr<backend> b);
// The installed backend.
backend& current();
// Puts f(installed backend) in its place, the services left as they are: a
// program's own filter in front of the machine, and taking it away again.
void wrap(const std::function<std::unique_ptr<backend>(std::unique_ptr<backend>)>& f);

// Thrown by a poll point when the host ends the run; caught only where the
// program is started (main, or a test fixture).
struct quit {
    // The exit status the run ends with.
    int status;
};

} // namespace pixola::host
