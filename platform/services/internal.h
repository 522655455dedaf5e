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
void idle_until(std::int64_t us);
// Idles until ready() holds, waking on input and on each frame.
void idle_until_input(const std::function<bool()>& ready);
// The host clock, without polling.
std::int64_t nowus();

// setgraphics entered the mode: presents may begin.
void display_opened();

// Puts every service back to its power-on state (a new backend was installed).
void reset_services();

// Key buffer (keys.cpp).
void key_push(std::string_view code);
bool key_waiting();
std::string key_pop();
void keys_reset();

// Mouse driver (mousedriver.cpp).
void mouse_reset(bool installed);
void mouse_pointer(int drvx, int drvy);
void mouse_motion(int dx, int dy);
void mouse_buttons_held(unsigned bits);
host::cursorview mousecursor();

// Game port (keys.cpp).
void joystick_set(int countx, int county, bool buttona, bool buttonb);

// Colour table (machine.cpp) and its standard contents (palette.cpp).
void load_standard_palette();
const std::uint8_t* dac_bytes();

// Console (console.cpp), tone queue (sound.cpp), files (files.cpp), random numbers.
void console_reset();
// The console cursor one cell back, that cell blanked (inputline's rubout).
void console_back();
void sound_reset();
void files_reset();
void random_reset();

} // namespace pixola::detail
