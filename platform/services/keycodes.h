// Key codes as the key buffer delivers them: one byte for an ordinary key,
// or 0 followed by a scan code for an extended key. Every backend and every
// routine that looks at a key names it here.
#pragma once

#include <string>

namespace pixola::keys {

// Ordinary keys and control characters.
constexpr char backspace = 8;
constexpr char tab = 9;
constexpr char enter = 13;
constexpr char esc = 27;
constexpr char space = 32;
// Ctrl+A .. Ctrl+Z are 1 .. 26.
constexpr char ctrl(char letter) { return static_cast<char>(letter - 'a' + 1); }

// Scan codes of the extended keys.
namespace scan {
constexpr int shift_tab = 15;
constexpr int f1 = 59;       // F1..F10: 59..68
constexpr int shift_f1 = 84; // Shift+F1..F10: 84..93
constexpr int ctrl_f1 = 94;  // Ctrl+F1..F10: 94..103
constexpr int alt_f1 = 104;  // Alt+F1..F10: 104..113
constexpr int f11 = 133, f12 = 134;
constexpr int shift_f11 = 135, ctrl_f11 = 137, alt_f11 = 139;
constexpr int home = 71, up = 72, pgup = 73, left = 75, right = 77;
constexpr int end = 79, down = 80, pgdn = 81, ins = 82, del = 83;
constexpr int ctrl_left = 115, ctrl_right = 116, ctrl_end = 117, ctrl_pgdn = 118, ctrl_home = 119;
constexpr int ctrl_pgup = 132;
// Not a key: the window's close button (or a script's `close`), for a
// program that asked for close requests.
constexpr int close_request = 255;
} // namespace scan

// The two-byte code of an extended key.
inline std::string extended(int scancode) { return std::string{'\0', static_cast<char>(scancode)}; }
// Whether code is the extended key with this scan code.
inline bool is_extended(const std::string& code, int scancode)
{
    return code.size() == 2 && code[0] == '\0' && static_cast<unsigned char>(code[1]) == scancode;
}
// Whether code is this ordinary key.
inline bool is(const std::string& code, char c) { return code.size() == 1 && code[0] == c; }

} // namespace pixola::keys
