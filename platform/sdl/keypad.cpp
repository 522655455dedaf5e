// The keyboard as the game controller: while it plays (--keyboard-joystick;
// by default while no controller is connected) the arrows are the D-pad,
// Left Ctrl is button A, and Space is button A too while the program reads
// the stick (a round), where it means nothing as a key. Left Alt is button
// B when it is tapped alone: let go with no other key between, while the
// window still has the keyboard, so Alt+Tab and Alt+Enter never answer "no".
// When the program plays with the joystick and no controller is there, one
// line says so, on standard error and in the window's title.
#include "platform/sdl/sdlhost.h"

#include <cstdio>
#include <string>

namespace pixola::sdl {

namespace {

// A round reads the stick every pass; a wait for a button does not.
constexpr std::int64_t round_gap_us = 250000;

} // namespace

bool sdl_host::keyboard_plays() const
{
    switch (cfg_.keyboardjoystick) {
    case keyboardstick::on:
        return true;
    case keyboardstick::off:
        return false;
    case keyboardstick::automatic:
        break;
    }
    return stick_ == nullptr;
}

bool sdl_host::in_round() { return stickreadat_ && nowus() - *stickreadat_ < round_gap_us; }

// A press reaches the game port at once, so a tap shorter than a poll counts.
void sdl_host::keypad_press(const SDL_Keysym& key, host::inputsink& sink)
{
    alttap_ = key.scancode == SDL_SCANCODE_LALT;
    if (!keyboard_plays()) {
        return;
    }
    if (key.scancode == SDL_SCANCODE_LCTRL || (key.scancode == SDL_SCANCODE_SPACE && in_round())) {
        press_now(true, sink);
    }
}

void sdl_host::keypad_release(const SDL_Keysym& key, host::inputsink& sink)
{
    // The key-ups SDL makes when the focus goes come once it has gone.
    const bool tapped = alttap_ && key.scancode == SDL_SCANCODE_LALT && window_ != nullptr &&
                        SDL_GetKeyboardFocus() == window_;
    alttap_ = false;
    if (tapped && keyboard_plays()) {
        press_now(false, sink);
    }
}

void sdl_host::keypad_held(bool& left, bool& right, bool& up, bool& down, joy_state& j)
{
    const Uint8* held = SDL_GetKeyboardState(nullptr);
    left = left || held[SDL_SCANCODE_LEFT] != 0;
    right = right || held[SDL_SCANCODE_RIGHT] != 0;
    up = up || held[SDL_SCANCODE_UP] != 0;
    down = down || held[SDL_SCANCODE_DOWN] != 0;
    j.a = j.a || held[SDL_SCANCODE_LCTRL] != 0 || (held[SDL_SCANCODE_SPACE] != 0 && in_round());
}

const char* sdl_host::nocontroller() const
{
    return cfg_.keyboardjoystick == keyboardstick::off ? "no controller found"
                                                       : "no controller found: arrows and Ctrl play";
}

void sdl_host::stickread()
{
    const bool first = !stickreadat_;
    stickreadat_ = nowus();
    if (first && stick_ == nullptr) {
        std::fprintf(stderr, "%s: %s\n", cfg_.name.c_str(), nocontroller());
        show_title();
    }
}

// The title says a controller is missing while the program plays with one.
void sdl_host::show_title()
{
    const bool missing = stickreadat_ && stick_ == nullptr;
    if (window_ == nullptr || missing == titlesays_) {
        return;
    }
    titlesays_ = missing;
    const std::string title =
        missing ? std::string(cfg_.title) + " - " + nocontroller() : std::string(cfg_.title);
    SDL_SetWindowTitle(window_, title.c_str());
}

} // namespace pixola::sdl
