/*
 * Translates SDL key presses and text into keyboard-buffer codes. The two functions split the work
 * so that a key is not sent twice: keycode answers with an empty string for keys whose characters
 * come as text, and text_codes turns that text into codes. A press is tried as an editing key,
 * then a function key, then a control key.
 */
#include "platform/sdl/keys.h"

#include "platform/services/keycodes.h"

namespace pixola::sdl {

namespace {

using keys::extended;
namespace scan = keys::scan;

// The keypad's keys with Num Lock off act as the editing block.
SDL_Keycode keypad_meaning(SDL_Scancode s)
{
    switch (s) {
    case SDL_SCANCODE_KP_8:
        return SDLK_UP;
    case SDL_SCANCODE_KP_2:
        return SDLK_DOWN;
    case SDL_SCANCODE_KP_4:
        return SDLK_LEFT;
    case SDL_SCANCODE_KP_6:
        return SDLK_RIGHT;
    case SDL_SCANCODE_KP_7:
        return SDLK_HOME;
    case SDL_SCANCODE_KP_1:
        return SDLK_END;
    case SDL_SCANCODE_KP_9:
        return SDLK_PAGEUP;
    case SDL_SCANCODE_KP_3:
        return SDLK_PAGEDOWN;
    case SDL_SCANCODE_KP_0:
        return SDLK_INSERT;
    case SDL_SCANCODE_KP_PERIOD:
        return SDLK_DELETE;
    default:
        return SDLK_UNKNOWN;
    }
}

// Scan code of an editing-block key, plain and with Ctrl; 0 if none.
struct nav_code {
    SDL_Keycode sym;
    int plain, ctrl;
};
// A 0 under ctrl means there is no code of its own, and keycode then sends the plain one: Ctrl+Up
// gives the same code as Up.
constexpr nav_code navigation[] = {
    {SDLK_UP, scan::up, 0},
    {SDLK_DOWN, scan::down, 0},
    {SDLK_LEFT, scan::left, scan::ctrl_left},
    {SDLK_RIGHT, scan::right, scan::ctrl_right},
    {SDLK_HOME, scan::home, scan::ctrl_home},
    {SDLK_END, scan::end, scan::ctrl_end},
    {SDLK_PAGEUP, scan::pgup, scan::ctrl_pgup},
    {SDLK_PAGEDOWN, scan::pgdn, scan::ctrl_pgdn},
    {SDLK_INSERT, scan::ins, 0},
    {SDLK_DELETE, scan::del, 0},
};

std::string functionkey(int n, bool shift, bool ctrl, bool alt)
{
    // F1..F10 and F11, F12 sit in two runs of the scan codes.
    if (n < 10) {
        // n counts from 0, so F5 is n = 4 and gives the run's first code plus 4. With several
        // modifiers held, Alt wins over Ctrl and Ctrl over Shift.
        return extended((alt ? scan::alt_f1 : ctrl ? scan::ctrl_f1 : shift ? scan::shift_f1 : scan::f1) + n);
    }
    return extended((alt     ? scan::alt_f11
                     : ctrl  ? scan::ctrl_f11
                     : shift ? scan::shift_f11
                             : scan::f11) +
                    n - 10);
}

} // namespace

std::string keycode(const SDL_Keysym& key)
{
    const bool shift = (key.mod & KMOD_SHIFT) != 0, ctrl = (key.mod & KMOD_CTRL) != 0;
    const bool alt = (key.mod & KMOD_ALT) != 0;
    SDL_Keycode sym = key.sym;
    // SDL keeps a keypad key's own key code whatever Num Lock says, so the scan code and the
    // modifier state decide here. This must precede the table search, which knows only the editing
    // block's key codes.
    if ((key.mod & KMOD_NUM) == 0 && keypad_meaning(key.scancode) != SDLK_UNKNOWN) {
        sym = keypad_meaning(key.scancode);
    }
    for (const nav_code& n : navigation) {
        if (n.sym == sym) {
            return extended(ctrl && n.ctrl != 0 ? n.ctrl : n.plain);
        }
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        return functionkey(static_cast<int>(sym - SDLK_F1), shift, ctrl, alt);
    }
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return std::string(1, keys::enter);
    case SDLK_ESCAPE:
        return std::string(1, keys::esc);
    case SDLK_BACKSPACE:
        return std::string(1, keys::backspace);
    case SDLK_TAB:
        return shift ? extended(scan::shift_tab) : std::string(1, keys::tab);
    default:
        break;
    }
    if (ctrl && sym >= SDLK_a && sym <= SDLK_z) {
        return std::string(1, keys::ctrl(static_cast<char>(sym - SDLK_a + 'a')));
    }
    // Plain letters, digits and punctuation end here; their characters come with the text event.
    return "";
}

std::string text_codes(const char* utf8)
{
    std::string out;
    for (const char* p = utf8; *p != '\0'; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        // Every byte of a multi-byte UTF-8 character is 128 or more, so such a character drops out
        // whole and leaves no stray codes.
        if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace pixola::sdl
