// The keyboard as the game controller, at the windowed backend (no window
// needed): Left Ctrl reaches the port's button A while it plays, a
// controller plugged in (SDL's virtual one) takes over at once unless the
// keyboard is on for good, and a stick read with no controller says so once.
#include "platform/sdl/sdlbackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace pixola::sdl {
namespace {

struct port_record final : host::inputsink {
    std::vector<bool> a; // button A of each port change
    void key(std::string_view) override {}
    void pointer(int, int) override {}
    void mousebuttons(unsigned) override {}
    void joystick(int, int, bool buttona, bool) override { a.push_back(buttona); }
};

std::unique_ptr<host::backend> backend(keyboardstick mode)
{
    config c;
    c.sound = false;
    c.keyboardjoystick = mode;
    return make(c);
}

// Whether a Left Ctrl press reaches button A.
bool ctrl_presses(host::backend& b)
{
    port_record port;
    b.pump(port);
    port.a.clear();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_LCTRL;
    e.key.keysym.sym = SDLK_LCTRL;
    SDL_PushEvent(&e);
    SDL_Delay(2); // a pump looks at the queue at most once a millisecond
    b.pump(port);
    return std::find(port.a.begin(), port.a.end(), true) != port.a.end();
}

TEST(KeyboardController, PlaysWhileNoControllerIsConnectedAsItsModeSays)
{
    struct row {
        keyboardstick mode;
        bool alone, beside; // Ctrl presses A with no controller, with one
    };
    for (const row r : {row{keyboardstick::automatic, true, false}, row{keyboardstick::on, true, true},
                        row{keyboardstick::off, false, false}}) {
        const auto b = backend(r.mode);
        EXPECT_EQ(ctrl_presses(*b), r.alone) << static_cast<int>(r.mode);
        const int pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
        if (pad < 0) {
            GTEST_SKIP() << "no virtual controllers: " << SDL_GetError();
        }
        EXPECT_EQ(ctrl_presses(*b), r.beside) << static_cast<int>(r.mode);
        SDL_JoystickDetachVirtual(pad);
        EXPECT_EQ(ctrl_presses(*b), r.alone) << static_cast<int>(r.mode) << ", unplugged again";
    }
}

TEST(KeyboardController, AStickReadWithoutAControllerSaysSoOnce)
{
    struct row {
        keyboardstick mode;
        const char* said;
    };
    for (const row r :
         {row{keyboardstick::automatic, "skyplink: no controller found: arrows and Ctrl play\n"},
          row{keyboardstick::off, "skyplink: no controller found\n"}}) {
        const auto b = backend(r.mode);
        testing::internal::CaptureStderr();
        for (int i = 0; i < 3; ++i) {
            b->stickread();
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), r.said);
    }
    const auto b = backend(keyboardstick::automatic);
    const int pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    if (pad < 0) {
        GTEST_SKIP() << "no virtual controllers: " << SDL_GetError();
    }
    port_record port;
    b->pump(port);
    testing::internal::CaptureStderr();
    b->stickread();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a controller is there";
}

} // namespace
} // namespace pixola::sdl
