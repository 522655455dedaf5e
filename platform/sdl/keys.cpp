#include "platform/sdl/keys.h"

namespace pixola::sdl {

namespace {

std::string extended(int scan)
{
    return std::string{'\0', static_cast<char>(scan)};
}

// The keypad's keys with Num Lock off act as the editing block.
SDL_Keycode keypadmeaning(SDL_Scancode s)
{
    switch (s) {
    case SDL_SCANCODE_KP_8: return SDLK_UP;
    case SDL_SCANCODE_KP_2: return SDLK_DOWN;
    case SDL_SCANCODE_KP_4: return SDLK_LEFT;
    case SDL_SCANCODE_KP_6: return SDLK_RIGHT;
    case SDL_SCANCODE_KP_7: return SDLK_HOME;
    case SDL_SCANCODE_KP_1: return SDLK_END;
    case SDL_SCANCODE_KP_9: return SDLK_PAGEUP;
    case SDL_SCANCODE_KP_3: return SDLK_PAGEDOWN;
    case SDL_SCANCODE_KP_0: return SDLK_INSERT;
    case SDL_SCANCODE_KP_PERIOD: return SDLK_DELETE;
    default: return SDLK_UNKNOWN;
    }
}

// Scan code of an editing-block key, plain and with Ctrl; 0 if none.
struct navcode {
    SDL_Keycode sym;
    int plain, ctrl;
};
constexpr navcode navigation[] = {
    {SDLK_UP, 72, 0},       {SDLK_DOWN, 80, 0},     {SDLK_LEFT, 75, 115},   {SDLK_RIGHT, 77, 116},
    {SDLK_HOME, 71, 119},   {SDLK_END, 79, 117},    {SDLK_PAGEUP, 73, 132}, {SDLK_PAGEDOWN, 81, 118},
    {SDLK_INSERT, 82, 0},   {SDLK_DELETE, 83, 0},
};

std::string functionkey(int n, bool shift, bool ctrl, bool alt)
{
    // F1..F10 and F11, F12 sit in two runs of the scan codes.
    if (n < 10) {
        return extended((alt ? 104 : ctrl ? 94 : shift ? 84 : 59) + n);
    }
    return extended((alt ? 139 : ctrl ? 137 : shift ? 135 : 133) + n - 10);
}

} // namespace

std::string keycode(const SDL_Keysym& key)
{
    const bool shift = (key.mod & KMOD_SHIFT) != 0, ctrl = (key.mod & KMOD_CTRL) != 0;
    const bool alt = (key.mod & KMOD_ALT) != 0;
    SDL_Keycode sym = key.sym;
    if ((key.mod & KMOD_NUM) == 0 && keypadmeaning(key.scancode) != SDLK_UNKNOWN) {
        sym = keypadmeaning(key.scancode);
    }
    for (const navcode& n : navigation) {
        if (n.sym == sym) {
            return extended(ctrl && n.ctrl != 0 ? n.ctrl : n.plain);
        }
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        return functionkey(static_cast<int>(sym - SDLK_F1), shift, ctrl, alt);
    }
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "\r";
    case SDLK_ESCAPE: return "\x1b";
    case SDLK_BACKSPACE: return "\b";
    case SDLK_TAB: return shift ? extended(15) : "\t";
    default: break;
    }
    if (ctrl && sym >= SDLK_a && sym <= SDLK_z) {
        return std::string(1, static_cast<char>(sym - SDLK_a + 1));
    }
    return "";
}

std::string textcodes(const char* utf8)
{
    std::string out;
    for (const char* p = utf8; *p != '\0'; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace pixola::sdl
