// Run-time services of the display, console, keyboard, joystick, clock,
// random numbers and screen capture. Every call is also a poll point: it lets
// the host take input, present the picture and end the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace pixola {

// Display and console.
// Enters the 320 x 200 x 256 mode: clears the frame buffer to colour 0 and
// loads the standard palette. False when the adapter lacks the mode.
bool setgraphics();
// Fills the frame buffer with colour 0 and homes the cursor to row 1, column 1.
void clearscreen();
// Console cursor, rows 1..25 and columns 1..40 of 8 x 8 cells.
void textpos(int row, int column);
// The colour of the console text printed from now on.
void textcolour(int colour);
// Prints text at the cursor and moves it on, to the next line with endline;
// the screen scrolls up from the last row.
void printtext(std::string_view text, bool endline = true);
// As printtext without a line end, but the screen never scrolls: a character
// in the last cell of row 25 is written there and the cursor stays on it;
// characters after it are not drawn. For fields edited in place.
void printcells(std::string_view text);
// A sign place (blank or "-"), the digits and one blank.
void printnum(std::int32_t number, bool endline = true);
// The format with each run of "#" replaced by the next number, right-aligned.
void printusing(std::string_view format, std::initializer_list<std::int32_t> numbers);
// Reads one item typed at the cursor with echo, ended by Enter.
void inputline(std::string& item);
// Where the console cursor is: row 1..25, column 1..40.
int cursorrow();
int cursorcol();

// Keyboard and joystick.
// The next key waiting (1 byte, or 0 and the scan code), or "" at once.
std::string readkey();
// The same for a program busy between its reads (a fill that looks for
// Esc): its reads never count towards the idle sleep of a waiting loop.
std::string readkeybusy();
// Waits for a key; an extended key arrives as code 0, then its scan code.
std::string getkey();
// Whether closing the window ends the run at once (false, the default) or
// arrives as the key keys::extended(keys::scan::close_request), for a
// program that asks before it loses work.
void closerequests(bool on);
// Axis 0 samples both axes and returns x; axis 1 returns the y of that sample.
std::int16_t joyaxis(int axis);
// -1 while the button is held (1 = A, 5 = B), else 0.
std::int16_t joybutton(int button);

// Time and random numbers.
// Seconds since midnight, advancing in whole clock ticks.
float clockseconds();
// Starts randomunit's sequence afresh from seed.
void seedrandom(double seed);
// 0 <= r < 1.
float randomunit();
// Microseconds on the host's clock since the start (virtual when headless).
std::int64_t timermicros();
// Blocks until timermicros() reaches the deadline; the picture stays live.
void sleepuntil(std::int64_t micros);

// Screen capture: an imageblock is width in bits, height, then the pixel
// bytes two to an element, first pixel in the low byte.
void grabimage(int x1, int y1, int x2, int y2, std::span<std::int16_t> array, std::size_t start);
// Stores the imageblock at array[start] with its corner at (x, y), ignoring
// the write mode; the screen-capture counterpart of grabimage.
void pastimage(int x, int y, std::span<const std::int16_t> array, std::size_t start);
// The colour of pixel (x, y), or -1 off the screen.
int pointcolour(int x, int y);
// The screen as the bytes of an indexed PNG file, the colour table (widened
// to 8 bits) as its palette.
std::string screenpng();

// Numbers as text without the trailing blank: "-5", " 5".
std::string numtext(std::int32_t number);

} // namespace pixola
