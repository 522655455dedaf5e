// The hardware under the graphics core and the device services: video
// memory, the colour table with its retrace signal, the timer's tick count and
// the mouse driver. The core and the device wrappers reach the machine only
// through these calls.
#pragma once

#include <cstdint>

namespace pixola::machine {

// The screen's size in pixels, and the frame buffer's in bytes.
constexpr int screenwidth = 320;
constexpr int screenheight = 200;
constexpr int framebytes = screenwidth * screenheight;
// The screen's last column and row, where routines clamp positions.
constexpr int lastcolumn = screenwidth - 1;
constexpr int lastrow = screenheight - 1;

// Video memory of the 256-colour mode: pixel (x, y) is byte 320 * y + x.
// Reached through framebuffer(), inline as every pixel the core draws asks.
alignas(64) extern std::uint8_t videomemory[framebytes];
// Its first byte, pixel (0, 0).
inline std::uint8_t* framebuffer() { return videomemory; }

// Colour table: 256 registers of red, green and blue, 0..63 each.
void dacread(int index, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue);
// Keeps the low 6 bits of each intensity.
void dacwrite(int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
// All 768 bytes, register 0 first.
void dacreadall(std::uint8_t out[768]);
void dacwriteall(const std::uint8_t in[768]);
// Whether the display is in its vertical retrace now (70 times a second).
bool inretrace();
// Blocks while the display is in retrace, then until the next retrace begins.
void waitretrace();

// The clock's tick count since midnight, 1193182 / 65536 ticks a second.
std::uint32_t timerticks();

// The mouse driver's registers for one call.
struct mouseregs {
    // The registers in and out, as the functions below use them.
    std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
    const std::uint16_t* masks = nullptr; // function 9: 16 screen-mask and 16 cursor-mask words
};
// Whether a mouse driver is installed.
bool mousedriverpresent();
// Calls driver function ax (0..9) with the registers; results come back in them.
//  0 reset: ax := -1 (0xFFFF) when reset, bx := number of buttons
//  1 show cursor, 2 hide cursor
//  3 position: bx := buttons (bit 0 left, 1 right, 2 middle), cx := x, dx := y
//  4 set position to (cx, dx)
//  5 press data for button bx: ax := buttons, bx := presses since last call, cx, dx := last press position
//  6 release data, as 5
//  7 horizontal range cx..dx, 8 vertical range cx..dx
//  9 graphics cursor: hot spot (bx, cx), shape from masks
void mousedriver(mouseregs& regs);

} // namespace pixola::machine
