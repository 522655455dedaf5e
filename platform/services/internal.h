// What the run-time services share among themselves: the poll point, the
// idle primitives and the state behind the input queues. Not for programs.
#pragma once

#include "platform/host.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pixola::detail {

// The poll point: pumps the backend into the input queues, ends the run when
// the host asks, and presents a changed picture when a frame is due.
// A reading poll (one that only looks for input or the clock) that finds
// nothing new counts towards the idle sleep of bare poll loops; that sleep
// ends by `wakeby` at the latest, when what the poll reads changes then.
void poll(bool reading = false, std::int64_t wakeby = INT64_MAX);
// Idles until timermicros() reaches the deadline, presenting on the way.
void idleuntil(std::int64_t us);
// Idles until ready() holds, waking on input and on each frame.
void idleuntilinput(const std::function<bool()>& ready);
// The host clock, without polling.
std::int64_t nowus();

// setgraphics entered the mode: presents may begin.
void displayopened();

// Puts every service back to its power-on state (a new backend was installed).
void resetservices();

// Key buffer (keys.cpp).
void keypush(std::string_view code);
bool keywaiting();
std::string keypop();
void keysreset();

// Mouse driver (mousedriver.cpp).
void mousereset(bool installed);
void mousepointer(int drvx, int drvy);
void mousemotion(int dx, int dy);
void mousebuttonsheld(unsigned bits);
host::cursorview mousecursor();

// Game port (keys.cpp).
void joystickset(int countx, int county, bool buttona, bool buttonb);

// Colour table (machine.cpp) and its standard contents (palette.cpp).
void loadstandardpalette();
const std::uint8_t* dacbytes();

// Console (console.cpp), tone queue (sound.cpp), files (files.cpp), random numbers.
void consolereset();
// The console cursor one cell back, that cell blanked (inputline's rubout).
void consoleback();
void soundreset();
void filesreset();
void randomreset();

} // namespace pixola::detail
