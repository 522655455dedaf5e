#include "platform/sdl/sdlhost.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

namespace pixola::sdl {

namespace {

constexpr double full_level = 0.25; // -12 dBFS

double local_time_of_day()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    const double fraction = duration<double>(now - system_clock::from_time_t(secs)).count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

} // namespace

sdl_host::sdl_host(const config& c) : cfg_(c), speaker_(audio_rate, full_level * c.volume / 100.0)
{
    // SDL turns SIGINT and SIGTERM into SDL_QUIT, so Ctrl+C in the terminal
    // ends the run like closing the window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        SDL_Init(SDL_INIT_EVENTS);
    }
    countfreq_ = SDL_GetPerformanceFrequency();
    countstart_ = SDL_GetPerformanceCounter();
    wantgrab_ = cfg_.grab;
    midnight_ = local_time_of_day();
    if (cfg_.sound) {
        open_audio();
    }
}

sdl_host::~sdl_host()
{
    if (audio_ != 0) {
        SDL_CloseAudioDevice(audio_);
    }
    if (pad_ != nullptr) {
        SDL_GameControllerClose(pad_);
    } else if (stick_ != nullptr) {
        SDL_JoystickClose(stick_);
    }
    close_display();
    SDL_Quit();
}

std::int64_t sdl_host::real_us() const
{
    const std::uint64_t d = SDL_GetPerformanceCounter() - countstart_;
    return static_cast<std::int64_t>(d / countfreq_ * 1000000 + d % countfreq_ * 1000000 / countfreq_);
}

std::int64_t sdl_host::nowus() { return pausedat_.value_or(real_us()) - stoppedus_; }

// In the background (focus lost or minimised) the game's clock stops and
// the speaker holds its queue silent, so the game goes on where it was.
void sdl_host::update_pause()
{
    const bool away = cfg_.pauseonfocusloss && window_ != nullptr && (!focused_ || minimised_);
    if (away == pausedat_.has_value()) {
        return;
    }
    // The device's thread reads the clock too.
    if (audio_ != 0) {
        SDL_LockAudioDevice(audio_);
    }
    if (away) {
        pausedat_ = real_us();
    } else {
        stoppedus_ += real_us() - *pausedat_;
        pausedat_.reset();
    }
    if (audio_ != 0) {
        SDL_UnlockAudioDevice(audio_);
        SDL_PauseAudioDevice(audio_, away ? 1 : 0);
    }
}

// Milliseconds to wait towards the deadline, rounded up so a short
// remainder does not turn into a run of zero-length waits. While paused the
// clock stands still: the wait ends on the window event that may end the
// pause, or after a while.
int sdl_host::wait_ms(std::int64_t us)
{
    constexpr std::int64_t pausedms = 1000;
    if (pausedat_) {
        return static_cast<int>(pausedms);
    }
    const std::int64_t left = us - nowus();
    return left <= 0 ? 0 : static_cast<int>(std::min<std::int64_t>((left + 999) / 1000, INT32_MAX));
}

// Both waits block in SDL's event wait, on the display connection itself:
// input (and a quit request, which the signal handler and the window
// manager queue) ends them at once, and the poll that follows hands it on.
// With events queued already the wait returns straight away.
void sdl_host::sleepuntil(std::int64_t us) { waitevent(us); }

void sdl_host::waitevent(std::int64_t us)
{
    if (quit_) {
        return;
    }
    const int ms = wait_ms(audio_wait_until(us));
    if (ms > 0) {
        SDL_WaitEventTimeout(nullptr, ms);
    }
    audio_wait_until(us);
    pumpnow_ = true;
}

// Whether the event queue is due another look: a bare loop of poll points
// looks at the display connection once a millisecond, and at once after a
// wait.
bool sdl_host::pump_due()
{
    constexpr std::int64_t pumpus = 1000;
    const std::int64_t now = real_us();
    if (!pumpnow_ && now - pumpedat_ < pumpus) {
        return false;
    }
    pumpnow_ = false;
    pumpedat_ = now;
    return true;
}

void sdl_host::ontext(int row, int col, int colour, std::string_view text)
{
    (void)col;
    (void)colour;
    // With a window the text is in the picture; without one (the display
    // failed) the terminal is the only place it can be read.
    if (displayopened_) {
        return;
    }
    if (textline_ && row != textrow_) {
        std::fputc('\n', stdout);
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    textline_ = true;
    textrow_ = row;
}

void sdl_host::onexit(int status)
{
    (void)status;
    if (textline_) {
        std::fputc('\n', stdout);
        textline_ = false;
    }
    std::fflush(stdout);
}

std::unique_ptr<host::backend> make(const config& c) { return std::make_unique<sdl_host>(c); }

} // namespace pixola::sdl
