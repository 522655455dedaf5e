/*
 * Turns SDL's events into calls on the program's input sink and keeps the window, mouse and
 * controller state that goes with them. pump drains the queue through handle, which picks the
 * handler for an event's kind, and only then polls the controller. lastjoy_ ties the two together:
 * it holds the joystick state last sent, whether a button event or the poll sent it. Focus, grab
 * and pause state decide whether mouse input gets through.
 */
#include "platform/sdl/sdlhost.h"

#include "platform/sdl/keys.h"
#include "platform/services/keycodes.h"

#include <string>

namespace pixola::sdl {

namespace {

// The button's bit in the mask given to sink.mousebuttons. An unknown button gives 0, which leaves
// the mask as it was, so mouse_button sends nothing for it.
unsigned button_bit(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    case SDL_BUTTON_MIDDLE:
        return 4;
    default:
        return 0;
    }
}

} // namespace

void sdl_host::pump(host::inputsink& sink)
{
    if (!pump_due()) {
        return;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e) == 1) {
        handle(e, sink);
    }
    // Read after the events: a tap that began and ended since the last pump has been sent as a
    // press by press_now, and this reading, with the button up, differs from lastjoy_ and sends
    // the release.
    const joy_state j = read_controller();
    // lastjoy_ is empty until a state has been sent, so the first reading goes out whatever it is;
    // later ones go out only when something changed.
    if (!lastjoy_ || !(*lastjoy_ == j)) {
        sink.joystick(j.x, j.y, j.a, j.b);
        lastjoy_ = j;
    }
}

void sdl_host::handle(const SDL_Event& e, host::inputsink& sink)
{
    switch (e.type) {
    case SDL_QUIT:
        if (closekeys_) {
            sink.key(keys::extended(keys::scan::close_request));
        } else {
            quit_ = 0;
        }
        break;
    case SDL_WINDOWEVENT:
        window_event(e.window, sink);
        break;
    case SDL_KEYDOWN:
        keydown(e.key, sink);
        break;
    case SDL_KEYUP:
        keypad_release(e.key.keysym, sink);
        break;
    case SDL_TEXTINPUT:
        // Ctrl and Alt combinations arrive as key codes, not as text.
        if ((SDL_GetModState() & (KMOD_CTRL | KMOD_LALT)) == 0) {
            // Right Alt is not in the mask above, so characters typed with it as AltGr still get
            // through. The view points at the loop's own c and is valid only during the call.
            for (char c : text_codes(e.text.text)) {
                sink.key(std::string_view(&c, 1));
            }
        }
        break;
    case SDL_MOUSEMOTION:
        motion(e.motion, sink);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        mouse_button(e.button, sink);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        pad_button(e.cbutton, sink);
        break;
    case SDL_JOYBUTTONDOWN:
        // SDL reports a game controller's buttons as joystick buttons too. Those go through
        // pad_button, so raw buttons count only for a plain joystick, with 0 as A and 1 as B as in
        // read_controller.
        if (pad_ == nullptr && e.jbutton.button < 2) {
            press_now(e.jbutton.button == 0, sink);
        }
        break;
    case SDL_JOYDEVICEADDED:
        // For an added device SDL puts the device index in which; for a removed one it is the
        // instance id. attach and detach each expect their own kind, and the two are not
        // interchangeable.
        attach(e.jdevice.which);
        show_title();
        break;
    case SDL_JOYDEVICEREMOVED:
        detach(e.jdevice.which);
        show_title();
        break;
    case SDL_RENDER_DEVICE_RESET:
        // A device reset loses the textures' contents, so they have to be made again before
        // anything can be drawn.
        if (renderer_ != nullptr && make_textures()) {
            repaint();
        }
        break;
    default:
        break;
    }
}

void sdl_host::window_event(const SDL_WindowEvent& w, host::inputsink& sink)
{
    switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // Set before set_grab, which refuses to capture the mouse without the focus. wantgrab_
        // outlives a focus loss, so a grab that was on comes back here.
        focused_ = true;
        set_grab(wantgrab_);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focused_ = false;
        set_grab(false);
        // Buttons released elsewhere would otherwise stay held.
        if (buttons_ != 0) {
            buttons_ = 0;
            sink.mousebuttons(0);
        }
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        minimised_ = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
        // A window shown again gets the last frame at once: the window
        // manager may tell it was restored only after it is on the screen.
        minimised_ = false;
        if (window_ != nullptr) {
            repaint();
        }
        break;
    case SDL_WINDOWEVENT_LEAVE:
        if (!hostcursor_) {
            // motion hides the host's cursor over the picture. Once the pointer has left the
            // window no motion may come to show it again, so it is done here.
            SDL_ShowCursor(SDL_ENABLE);
            hostcursor_ = true;
        }
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (window_ != nullptr && !minimised_) {
            repaint();
        }
        break;
    default:
        break;
    }
    update_pause();
}

void sdl_host::keydown(const SDL_KeyboardEvent& k, host::inputsink& sink)
{
    // Comes before the shortcuts below, so that Enter in Alt+Enter still clears alttap_ and
    // letting go of Alt does not count as a tap. Repeats are left out, being no new press.
    if (k.repeat == 0) {
        keypad_press(k.keysym, sink);
    }
    const bool enter = k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER;
    if (enter && (k.keysym.mod & KMOD_ALT) != 0) {
        if (k.repeat == 0 && window_ != nullptr) {
            const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        // Repeats return here too, so holding Alt+Enter neither toggles again nor sends Enter to
        // the program.
        return;
    }
    if (k.keysym.sym == SDLK_F12) {
        if (k.repeat == 0) {
            screenshot();
        }
        return;
    }
    if (cfg_.grab && k.keysym.sym == SDLK_F10 && (k.keysym.mod & KMOD_CTRL) != 0) {
        if (k.repeat == 0) {
            // Flips what is really in force, not the earlier wish: if a capture failed, the next
            // press tries again.
            wantgrab_ = !grabbed_;
            set_grab(wantgrab_);
        }
        return;
    }
    const std::string code = keycode(k.keysym);
    if (!code.empty()) {
        sink.key(code);
    }
}

void sdl_host::motion(const SDL_MouseMotionEvent& m, host::inputsink& sink)
{
    if (window_ == nullptr || pausedat_) {
        return;
    }
    if (grabbed_) {
        // Relative motion at the speed the absolute mapping would give.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        const auto [ow, oh] = output_size();
        const rect view = picture_view();
        if (view.w > 0 && view.h > 0 && ww > 0 && wh > 0) {
            // Mouse-driver units, 640 x 200 across the picture. With a picture 960 wide in a
            // window of 960 points and pixels, a step of 1 adds 0.667: the first sends nothing,
            // the second makes 1.333, sends 1 and keeps 0.333.
            relx_ += m.xrel * (static_cast<double>(ow) / ww) * 640.0 / view.w;
            rely_ += m.yrel * (static_cast<double>(oh) / wh) * 200.0 / view.h;
        }
        const int dx = static_cast<int>(relx_), dy = static_cast<int>(rely_);
        // The cast cuts towards zero, so the rest keeps its sign and slow movement adds up the
        // same in both directions.
        relx_ -= dx;
        rely_ -= dy;
        if (dx != 0 || dy != 0) {
            sink.pointerby(dx, dy);
        }
        return;
    }
    const int wx = m.x, wy = m.y;
    const point at = to_pixels(wx, wy);
    const rect view = picture_view();
    const bool over = at.x >= view.x && at.x < view.x + view.w && at.y >= view.y && at.y < view.y + view.h;
    // hostcursor_ says the host's cursor is showing. It should show exactly when the pointer is
    // off the picture, so equal values mean it has to change.
    if (over == hostcursor_) {
        SDL_ShowCursor(over ? SDL_DISABLE : SDL_ENABLE);
        hostcursor_ = !over;
    }
    // The motion our own warp causes would round the driver's position to
    // the window's pixel grid; the driver already has it exactly.
    const bool echo = warped_ && *warped_ == point{wx, wy};
    // Cleared by whatever motion comes first, so one warp can swallow no more than one event.
    warped_.reset();
    if (!focused_ || echo) {
        return;
    }
    const point drv = to_pointer(view, at.x, at.y);
    sink.pointer(drv.x, drv.y);
}

void sdl_host::mouse_button(const SDL_MouseButtonEvent& b, host::inputsink& sink)
{
    if (!focused_ || pausedat_) {
        return;
    }
    if (cfg_.grab && !grabbed_ && b.state == SDL_PRESSED) {
        // The click that captures the mouse again is not the game's.
        wantgrab_ = true;
        // The release of this click is dropped as well: its bit was never put into buttons_, so
        // clearing it changes nothing.
        set_grab(true);
        return;
    }
    const unsigned bit = button_bit(b.button);
    const unsigned held = b.state == SDL_PRESSED ? (buttons_ | bit) : (buttons_ & ~bit);
    if (held != buttons_) {
        buttons_ = held;
        sink.mousebuttons(held);
    }
}

void sdl_host::set_grab(bool on)
{
    if (window_ == nullptr || on == grabbed_) {
        return;
    }
    // SDL is asked only when the window has the focus, and grabbed_ records whether it agreed. A
    // refusal leaves absolute motion in use.
    grabbed_ = on && focused_ && SDL_SetRelativeMouseMode(SDL_TRUE) == 0;
    if (!grabbed_) {
        SDL_SetRelativeMouseMode(SDL_FALSE);
    }
    // Fractions left from an earlier grab must not leak into the next one.
    relx_ = rely_ = 0;
}

void sdl_host::warppointer(int drvx, int drvy)
{
    if (window_ == nullptr || !focused_ || grabbed_) {
        return;
    }
    const point at = from_driver(picture_view(), drvx, drvy);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const auto [ow, oh] = output_size();
    if (ow <= 0 || oh <= 0) {
        return;
    }
    // From output pixels back to window points. On a display with 1920 pixels for 960 points,
    // pixel 1000 becomes point 500. The product is taken in 64 bits so it cannot overflow.
    const point win{static_cast<int>(static_cast<std::int64_t>(at.x) * ww / ow),
                    static_cast<int>(static_cast<std::int64_t>(at.y) * wh / oh)};
    SDL_WarpMouseInWindow(window_, win.x, win.y);
    // motion compares the next event with this point to recognise the warp's own echo.
    warped_ = win;
}

// Start and Back are the keys a controller player lacks: Start chooses the
// controller on the options screen and starts (J, then Space), Back is Esc.
// A and B reach the game port at once, so a tap shorter than a poll counts.
void sdl_host::pad_button(const SDL_ControllerButtonEvent& b, host::inputsink& sink)
{
    switch (b.button) {
    case SDL_CONTROLLER_BUTTON_START:
        sink.key("j");
        sink.key(" ");
        break;
    case SDL_CONTROLLER_BUTTON_BACK:
        sink.key(std::string(1, keys::esc));
        break;
    case SDL_CONTROLLER_BUTTON_A:
        press_now(true, sink);
        break;
    case SDL_CONTROLLER_BUTTON_B:
        press_now(false, sink);
        break;
    default:
        break;
    }
}

void sdl_host::press_now(bool a, host::inputsink& sink)
{
    // Adds the button to the state last sent, keeping the position and the other button. Storing
    // the result lets the next poll see that the button has gone up.
    joy_state j = lastjoy_.value_or(joy_state{});
    (a ? j.a : j.b) = true;
    sink.joystick(j.x, j.y, j.a, j.b);
    lastjoy_ = j;
}

// Opens a device when none is open: the first one plugged in wins.
void sdl_host::attach(int deviceindex)
{
    if (stick_ != nullptr) {
        return;
    }
    if (SDL_IsGameController(deviceindex)) {
        pad_ = SDL_GameControllerOpen(deviceindex);
        // This joystick belongs to pad_ and is not opened separately, which is why detach closes
        // one or the other, never both.
        stick_ = pad_ != nullptr ? SDL_GameControllerGetJoystick(pad_) : nullptr;
    }
    // Also reached when a game controller would not open: it is then tried as a plain joystick.
    if (stick_ == nullptr) {
        stick_ = SDL_JoystickOpen(deviceindex);
    }
}

void sdl_host::detach(SDL_JoystickID id)
{
    if (stick_ == nullptr || SDL_JoystickInstanceID(stick_) != id) {
        return;
    }
    if (pad_ != nullptr) {
        SDL_GameControllerClose(pad_);
    } else {
        SDL_JoystickClose(stick_);
    }
    // Both must be null before the search, since attach does nothing while stick_ is set.
    pad_ = nullptr;
    stick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks() && stick_ == nullptr; ++i) {
        // Keeps the device just removed from being opened again should SDL still list it.
        if (SDL_JoystickGetDeviceInstanceID(i) != id) {
            attach(i);
        }
    }
}

// The open device and, while it plays, the keyboard. With neither the port
// reads as a port with nothing plugged in.
sdl_host::joy_state sdl_host::read_controller()
{
    const bool keyboard = keyboard_plays();
    if (stick_ == nullptr && !keyboard) {
        return {};
    }
    int raw_x = 0, rawy = 0;
    bool left = false, right = false, up = false, down = false;
    joy_state j;
    if (pad_ != nullptr) {
        auto held = [this](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad_, b) != 0; };
        raw_x = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX);
        rawy = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY);
        left = held(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        right = held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        up = held(SDL_CONTROLLER_BUTTON_DPAD_UP);
        down = held(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        j.a = held(SDL_CONTROLLER_BUTTON_A);
        j.b = held(SDL_CONTROLLER_BUTTON_B);
    } else if (stick_ != nullptr) {
        const Uint8 hat = SDL_JoystickNumHats(stick_) > 0 ? SDL_JoystickGetHat(stick_, 0) : SDL_HAT_CENTERED;
        // A device with fewer than two axes leaves both at 0, the centre, and the hat alone
        // steers.
        if (SDL_JoystickNumAxes(stick_) >= 2) {
            raw_x = SDL_JoystickGetAxis(stick_, 0);
            rawy = SDL_JoystickGetAxis(stick_, 1);
        }
        left = (hat & SDL_HAT_LEFT) != 0;
        right = (hat & SDL_HAT_RIGHT) != 0;
        up = (hat & SDL_HAT_UP) != 0;
        down = (hat & SDL_HAT_DOWN) != 0;
        j.a = SDL_JoystickGetButton(stick_, 0) != 0;
        j.b = SDL_JoystickGetButton(stick_, 1) != 0;
    }
    if (keyboard) {
        // Adds the keyboard's keys to what the device holds, so either can press a direction or
        // button.
        keypad_held(left, right, up, down, j);
    }
    const bool moved = stick_moved(raw_x) || stick_moved(rawy);
    const point counts = stick_counts(raw_x, rawy);
    const std::int64_t now = nowus();
    // Once either axis is out of its dead zone the stick decides both: pushed straight right, it
    // also brings y to its resting count. With both inside, -1 leaves the counts to the D-pad.
    j.x = travelx_.update(left, right, moved ? counts.x : -1, now);
    j.y = travely_.update(up, down, moved ? counts.y : -1, now);
    return j;
}

} // namespace pixola::sdl
