#include "platform/web/inputmap.h"

#include "platform/helpers/stick.h"
#include "platform/services/keycodes.h"

#include <algorithm>
#include <cstdlib>

namespace pixola::web {

namespace {

using keys::extended;
namespace scan = keys::scan;

struct navcode {
    std::string_view name;
    int plain, ctrl; // ctrl 0: the same code with Ctrl held
};
constexpr navcode navigation[] = {
    {"ArrowUp", scan::up, 0},
    {"ArrowDown", scan::down, 0},
    {"ArrowLeft", scan::left, scan::ctrlleft},
    {"ArrowRight", scan::right, scan::ctrlright},
    {"Home", scan::home, scan::ctrlhome},
    {"End", scan::end, scan::ctrlend},
    {"PageUp", scan::pgup, scan::ctrlpgup},
    {"PageDown", scan::pgdn, scan::ctrlpgdn},
    {"Insert", scan::ins, 0},
    {"Delete", scan::del, 0},
};

// F1..F12 as 1..12, or 0.
int functionnumber(std::string_view key)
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
    return n >= 1 && n <= 12 && key[1] != '0' ? n : 0;
}

std::string functionkey(int n, bool shift, bool ctrl, bool alt)
{
    // F1..F10 and F11, F12 sit in two runs of the scan codes.
    if (n <= 10) {
        return extended((alt ? scan::altf1 : ctrl ? scan::ctrlf1 : shift ? scan::shiftf1 : scan::f1) + n - 1);
    }
    return extended((alt     ? scan::altf11
                     : ctrl  ? scan::ctrlf11
                     : shift ? scan::shiftf11
                             : scan::f11) +
                    n - 11);
}

} // namespace

std::string keycode(std::string_view key, bool shift, bool ctrl, bool alt)
{
    for (const navcode& n : navigation) {
        if (n.name == key) {
            return extended(ctrl && n.ctrl != 0 ? n.ctrl : n.plain);
        }
    }
    if (const int n = functionnumber(key)) {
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
        return shift ? extended(scan::shifttab) : std::string(1, keys::tab);
    }
    if (key.size() != 1 || key[0] < 32 || key[0] > 126) {
        return "";
    }
    const char c = key[0];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (ctrl && lower >= 'a' && lower <= 'z') {
        return std::string(1, keys::ctrl(lower));
    }
    // Ctrl and Alt with anything else make no character.
    return ctrl || alt ? "" : std::string(1, c);
}

int padcount(int raw, bool low, bool high, int maxcount)
{
    if (low || high) {
        return low ? 0 : maxcount;
    }
    return stick::count(raw, maxcount);
}

} // namespace pixola::web
