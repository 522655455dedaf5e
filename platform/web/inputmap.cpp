/*
 * Turns browser key names and gamepad readings into the codes and counts that the services expect.
 * keycode tries the navigation table, then the function keys, then the named control keys, and
 * last single printable characters; a key that matches none gives an empty string. pad_count lets
 * a held direction override the stick. Nothing is kept between calls.
 */
#include "platform/web/inputmap.h"

#include "platform/helpers/stick.h"
#include "platform/services/keycodes.h"

#include <algorithm>
#include <cstdlib>

namespace pixola::web {

namespace {

using keys::extended;
namespace scan = keys::scan;

struct nav_code {
    std::string_view name;
    int plain, ctrl; // ctrl 0: the same code with Ctrl held
};
constexpr nav_code navigation[] = {
    {"ArrowUp", scan::up, 0},
    {"ArrowDown", scan::down, 0},
    {"ArrowLeft", scan::left, scan::ctrl_left},
    {"ArrowRight", scan::right, scan::ctrl_right},
    {"Home", scan::home, scan::ctrl_home},
    {"End", scan::end, scan::ctrl_end},
    {"PageUp", scan::pgup, scan::ctrl_pgup},
    {"PageDown", scan::pgdn, scan::ctrl_pgdn},
    {"Insert", scan::ins, 0},
    {"Delete", scan::del, 0},
};

// F1..F12 as 1..12, or 0.
int function_number(std::string_view key)
{
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F') {
        return 0;
    }
    int n = 0;
    for (char c : key.substr(1)) {
        if (c < '0' || c > '9') {
            return 0;
        }
        n = n * 10 + (c - '0');
    }
    // The test on key[1] refuses a leading zero, so "F05" is not taken for F5; "F13" fails the
    // range and ends up without a code.
    return n >= 1 && n <= 12 && key[1] != '0' ? n : 0;
}

// n must be 1 to 12. With several modifiers held, Alt wins over Ctrl and Ctrl over Shift. Each run
// counts from its own first key, so F12 is the f11 code plus 1.
std::string functionkey(int n, bool shift, bool ctrl, bool alt)
{
    // F1..F10 and F11, F12 sit in two runs of the scan codes.
    if (n <= 10) {
        return extended((alt     ? scan::alt_f1
                         : ctrl  ? scan::ctrl_f1
                         : shift ? scan::shift_f1
                                 : scan::f1) +
                        n - 1);
    }
    return extended((alt     ? scan::alt_f11
                     : ctrl  ? scan::ctrl_f11
                     : shift ? scan::shift_f11
                             : scan::f11) +
                    n - 11);
}

} // namespace

std::string keycode(std::string_view key, bool shift, bool ctrl, bool alt)
{
    for (const nav_code& n : navigation) {
        if (n.name == key) {
            // Shift and Alt make no difference here, and Ctrl+ArrowUp, whose ctrl entry is 0,
            // gives the plain code.
            return extended(ctrl && n.ctrl != 0 ? n.ctrl : n.plain);
        }
    }
    if (const int n = function_number(key)) {
        return functionkey(n, shift, ctrl, alt);
    }
    if (key == "Enter") {
        return std::string(1, keys::enter);
    }
    if (key == "Escape") {
        return std::string(1, keys::esc);
    }
    if (key == "Backspace") {
        return std::string(1, keys::backspace);
    }
    if (key == "Tab") {
        return shift ? extended(scan::shift_tab) : std::string(1, keys::tab);
    }
    // Key names longer than one byte that matched nothing above stop here, among them "Shift" and
    // any non-ASCII character in UTF-8.
    if (key.size() != 1 || key[0] < 32 || key[0] > 126) {
        return "";
    }
    const char c = key[0];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    // Tested before Alt is looked at, so Ctrl+Alt+A still gives the Ctrl+A code. Folding the case
    // first makes Ctrl+Shift+A give it as well.
    if (ctrl && lower >= 'a' && lower <= 'z') {
        return std::string(1, keys::ctrl(lower));
    }
    // Ctrl and Alt with anything else make no character.
    return ctrl || alt ? "" : std::string(1, c);
}

int pad_count(int raw, bool low, bool high, int maxcount)
{
    // A held direction ignores raw altogether, and low wins when both are held.
    if (low || high) {
        return low ? 0 : maxcount;
    }
    return stick::count(raw, maxcount);
}

} // namespace pixola::web
