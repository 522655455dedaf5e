// SDL key events to the codes of the PC keyboard buffer: one byte for an
// ordinary key, or 0 and the scan code for an extended key.
#pragma once

#include <SDL.h>

#include <string>

namespace pixola::sdl {

// The code of a key press that does not arrive as text: Enter, Esc,
// Backspace, Tab, Ctrl+letter and the extended keys (arrows, the editing
// block, function keys with Shift, Ctrl or Alt, and the keypad with Num Lock
// off). "" for every other key.
std::string keycode(const SDL_Keysym& key);

// The characters of a text event the keyboard buffer can hold: printable
// ASCII, one code each; others are dropped.
std::string text_codes(const char* utf8);

} // namespace pixola::sdl
