// The display's colour table: 256 registers of red, green and blue, 0..63.
#pragma once

#include "pixola/core/types.h"

#include <cstddef>
#include <string>

namespace pixola {

// A whole colour table: red, green, blue of register 0, then of 1, ...
// Only a string of exactly palbytes bytes is a palette; the block
// operations leave anything else alone.
using palstring = std::string;
constexpr std::size_t palbytes = 768;

// Reads register (index AND 255).
void getrgb(const i16& index, i16& red, i16& green, i16& blue);
// Writes register (index AND 255) with the low 6 bits of each intensity.
void setrgb(const i16& index, const i16& red, const i16& green, const i16& blue);
// Overwrites a 768-byte string with registers 0..255.
void getpal(palstring& palette);
// Waits for the start of the next vertical retrace, then writes a 768-byte
// string to registers 0..255 (the low 6 bits of each byte). Any other string
// still costs the wait.
void setpal(const palstring& palette);
// Turns every register into the grey of its 30 % red, 59 % green, 11 % blue.
void greypal();

} // namespace pixola
