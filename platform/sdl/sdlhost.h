// The windowed backend's state. One object, used from the program's single
// thread: the window and its textures (display.cpp), input (events.cpp), the
// speaker stream (audio.cpp), the clock and the waits (sdl_host.cpp).
#pragma once

#include "platform/sdl/layout.h"
#include "platform/sdl/scaler.h"
#include "platform/sdl/sdlbackend.h"
#include "platform/sdl/speaker.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace pixola::sdl {

// The speaker stream: mono, 16-bit.
constexpr int audio_rate = 48000;

// Its own observer too: the text the program prints goes to the terminal
// when there is no window to show it.
class sdl_host final : public host::backend, public host::observer {
public:
    explicit sdl_host(const config& c);
    ~sdl_host() override;
    sdl_host(const sdl_host&) = delete;
    sdl_host& operator=(const sdl_host&) = delete;

    bool opendisplay() override;
    bool haspointer() const override { return true; }
    double midnightseconds() const override { return midnight_; }
    std::int64_t nowus() override;
    void pump(host::inputsink& sink) override;
    std::optional<int> quitstatus() override { return quit_; }
    void present(const host::frameview& frame) override;
    void sleepuntil(std::int64_t us) override;
    void waitevent(std::int64_t us) override;
    void sound(std::int64_t startus, std::int64_t endus, int hz) override;
    void warppointer(int drvx, int drvy) override;
    void closerequests(bool on) override { closekeys_ = on; }
    void stickread() override;
    host::observer* tracer() override { return this; }
    void ontext(int row, int col, int colour, std::string_view text) override;
    void onexit(int status) override;

private:
    struct joy_state {
        int x = 0, y = 0;
        bool a = false, b = false;
        bool operator==(const joy_state&) const = default;
    };

    // display.cpp
    bool make_renderer();
    void drop_renderer();
    void close_display();
    bool make_textures();
    void mark_changes(const host::frameview& frame);
    void show();
    void repaint();
    void show_direct();
    void upload();
    void draw();
    void draw_sharp(const rect& view);
    point output_size() const;
    rect picture_view() const;
    point to_pixels(int wx, int wy) const;

    // events.cpp
    void handle(const SDL_Event& e, host::inputsink& sink);
    void window_event(const SDL_WindowEvent& w, host::inputsink& sink);
    void keydown(const SDL_KeyboardEvent& k, host::inputsink& sink);
    void motion(const SDL_MouseMotionEvent& m, host::inputsink& sink);
    void set_grab(bool on);
    void screenshot();
    void mouse_button(const SDL_MouseButtonEvent& b, host::inputsink& sink);
    void pad_button(const SDL_ControllerButtonEvent& b, host::inputsink& sink);
    void press_now(bool a, host::inputsink& sink);
    void attach(int deviceindex);
    void detach(SDL_JoystickID id);
    joy_state read_controller();

    // keypad.cpp
    bool keyboard_plays() const;
    bool in_round();
    void keypad_press(const SDL_Keysym& key, host::inputsink& sink);
    void keypad_release(const SDL_Keysym& key, host::inputsink& sink);
    void keypad_held(bool& left, bool& right, bool& up, bool& down, joy_state& j);
    const char* nocontroller() const;
    void show_title();

    // audio.cpp
    void open_audio();
    bool open_device();
    void say_no_audio() const;
    std::int64_t audio_wait_until(std::int64_t us);
    void rest_audio_when_quiet();
    std::int64_t audio_rest_due() const;
    void fill_audio(std::int16_t* out, std::size_t count);

    // sdl_host.cpp
    std::int64_t real_us() const;
    void update_pause();
    int wait_ms(std::int64_t us);
    bool pump_due();

    config cfg_;
    std::uint64_t countstart_ = 0, countfreq_ = 1;
    double midnight_ = 0.0;
    std::optional<int> quit_;
    bool closekeys_ = false; // a close arrives as a key (closerequests)
    std::int64_t pumpedat_ = 0;
    bool pumpnow_ = true; // a wait ended: look at the queue at the next poll

    SDL_Window* window_ = nullptr;
    // Either our own pass into the window surface (direct_: SDL's software
    // path, which would otherwise scale in software once more) or a
    // renderer that scales the 320 x 200 texture itself.
    bool direct_ = false;
    std::optional<scaler> scaler_;
    std::vector<std::uint8_t> composed_;      // the frame with the cursor laid over it
    std::array<std::uint32_t, 256> native_{}; // the colour table in the surface's format
    row_set dirty_;                           // rows changed since they were last shown
    bool whole_ = true;                       // the whole window, bars too, is to be drawn
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* picture_ = nullptr; // 320 x 200, streaming
    SDL_Texture* target_ = nullptr;  // the whole-multiple stage of sharp scaling
    point targetfactors_{};
    int maxfactor_ = 1;
    bool displayopened_ = false;

    // The last frame, kept to redraw after the window changes.
    std::vector<std::uint8_t> pixels_;
    std::array<std::uint8_t, 768> dac_{};
    std::array<std::uint16_t, 32> masks_{};
    host::cursorview cursor_{};
    std::array<std::uint32_t, 256> argb_{};
    bool haveframe_ = false;

    bool focused_ = false;
    bool minimised_ = false;
    bool stale_ = false; // a frame came while minimised: upload it on return
    // While paused (in the background) the clock stands at what it read when
    // the pause began; stoppedus_ is the real time spent paused before.
    std::optional<std::int64_t> pausedat_;
    std::int64_t stoppedus_ = 0;
    bool wantgrab_ = false; // --grab, until Ctrl+F10 lets the mouse go
    bool grabbed_ = false;
    double relx_ = 0, rely_ = 0; // relative motion not yet a whole driver unit
    bool hostcursor_ = true;
    unsigned buttons_ = 0;
    std::optional<point> warped_; // window point of our own last warp

    SDL_GameController* pad_ = nullptr;
    SDL_Joystick* stick_ = nullptr; // the open device's joystick (pad's own when pad_ is set)
    std::optional<joy_state> lastjoy_;
    pad_travel travelx_{joy_max_x}, travely_{joy_max_y};
    std::optional<std::int64_t> stickreadat_; // when the program last read the stick
    bool titlesays_ = false;                  // the title tells of a missing controller
    bool alttap_ = false;                     // Left Alt is down, no other key since

    SDL_AudioDeviceID audio_ = 0;
    // The device is closed after a silence, so that its thread stops waking,
    // and opened again for the next sound.
    bool audio_resting_ = false;
    std::int64_t audio_quiet_from_ = 0; // host time the last sound ends
    speaker speaker_;
    std::vector<std::int16_t> samples_;

    bool textline_ = false; // console text written to stdout, line not ended
    int textrow_ = 0;
};

} // namespace pixola::sdl
