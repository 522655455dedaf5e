#include "platform/sdl/sdlhost.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pixola::sdl {

namespace {

// Samples the device asks for at a time: 5.3 ms, so a tone the program
// starts is on its way out within a few milliseconds.
constexpr Uint16 buffer_samples = 256;
// The speaker is made this far behind the host clock: a sound the program
// schedules "now" is known before its first sample is made.
constexpr std::int64_t behind_us = 2000;
// Off the host clock by more than this, the stream is put back at once.
constexpr std::int64_t far_us = 40000;
// Quiet this long, the device is closed in the next long wait (one at least
// this long); the next sound opens it again.
constexpr std::int64_t rest_us = 1000000;
constexpr std::int64_t long_wait_us = 50000;

// While it lives, standard error goes nowhere: the sound libraries under
// SDL write their own lines there when they find no device.
class quiet_stderr {
public:
    quiet_stderr()
    {
        std::fflush(stderr);
        const int none = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        saved_ = none >= 0 ? ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0) : -1;
        if (saved_ >= 0) {
            ::dup2(none, STDERR_FILENO);
        }
        if (none >= 0) {
            ::close(none);
        }
    }
    ~quiet_stderr()
    {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    quiet_stderr(const quiet_stderr&) = delete;
    quiet_stderr& operator=(const quiet_stderr&) = delete;

private:
    int saved_ = -1;
};

} // namespace

// The one line a program without sound gets.
void sdl_host::say_no_audio() const
{
    std::fprintf(stderr, "%s: no audio device: playing without sound\n", cfg_.name.c_str());
}

// No device, or --nosound: sound calls are dropped and the timing, which
// follows the host clock, stays the same. A missing device gets one line.
void sdl_host::open_audio()
{
    {
        const quiet_stderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && open_device()) {
            SDL_PauseAudioDevice(audio_, 0);
        }
    }
    if (audio_ == 0) {
        say_no_audio();
    }
}

// Opens the device paused; its first call fixes the stream's start.
bool sdl_host::open_device()
{
    SDL_AudioSpec want{};
    want.freq = audio_rate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = buffer_samples;
    want.callback = [](void* self, Uint8* stream, int len) {
        static_cast<sdl_host*>(self)->fill_audio(reinterpret_cast<std::int16_t*>(stream),
                                                 static_cast<std::size_t>(len) / sizeof(std::int16_t));
    };
    want.userdata = this;
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    speaker_.restart();
    return audio_ != 0;
}

// A sound after a silence opens the device again, and the sound goes in
// before the device runs, so that its first call starts the stream at it. A
// device that does not open again leaves the program without sound, as one
// missing at the start.
void sdl_host::sound(std::int64_t startus, std::int64_t endus, int hz)
{
    const bool waking = audio_resting_;
    if (waking) {
        audio_resting_ = false;
        const quiet_stderr quiet;
        open_device();
    }
    if (audio_ == 0) {
        if (waking) {
            say_no_audio();
        }
        return;
    }
    SDL_LockAudioDevice(audio_);
    speaker_.add(startus, endus, hz);
    SDL_UnlockAudioDevice(audio_);
    audio_quiet_from_ = std::max(audio_quiet_from_, endus);
    if (waking && !pausedat_) {
        SDL_PauseAudioDevice(audio_, 0);
    }
}

// When the device may be closed: a while after the last sound has ended.
std::int64_t sdl_host::audio_rest_due() const
{
    return audio_ != 0 ? audio_quiet_from_ + rest_us : INT64_MAX;
}

// Before and after a wait until us: a long wait (a prompt's, or any in the
// background) closes the device when it is due, and ends when it is due.
// Closing stalls for two buffers while SDL ends the device's thread, which a
// short wait (a round's frame) could not hide.
std::int64_t sdl_host::audio_wait_until(std::int64_t us)
{
    if (audio_ == 0 || (!pausedat_ && us - nowus() < long_wait_us)) {
        return us;
    }
    rest_audio_when_quiet();
    return std::min(us, audio_rest_due());
}

// Closes the device once it is due (or, in the background, once nothing is
// left to play) and the stream has faded out. SDL's device thread pulls a
// buffer every 5.3 ms even while the device is paused; closed, it is gone.
void sdl_host::rest_audio_when_quiet()
{
    if (!pausedat_ && nowus() < audio_rest_due()) {
        return;
    }
    SDL_LockAudioDevice(audio_);
    const bool quiet = speaker_.quiet();
    SDL_UnlockAudioDevice(audio_);
    if (!quiet) {
        audio_quiet_from_ = nowus(); // the stream lags: look again later
        return;
    }
    SDL_CloseAudioDevice(audio_);
    audio_ = 0;
    audio_resting_ = true;
}

// The device's thread, with the device locked: the samples of the host time
// just past. A device clock that runs a little fast or slow (or asks ahead
// while it starts) moves the stream off the host clock; it is put back in
// step between sounds, so no tone is torn, or at once when far off. A device
// opened for a sound already due starts the stream at that sound (a little
// behind the clock), so none of it is cut.
void sdl_host::fill_audio(std::int16_t* out, std::size_t count)
{
    const std::int64_t spanus = static_cast<std::int64_t>(count) * 1000000 / audio_rate;
    std::int64_t from = nowus() - behind_us - spanus;
    if (!speaker_.started()) {
        from = std::clamp(speaker_.first_due(), from - far_us / 2, from);
    }
    samples_.clear();
    const std::int64_t ahead = speaker_.started() ? speaker_.next_us() - from : 0;
    const bool mendable = speaker_.quiet() || std::abs(ahead) > far_us;
    if (ahead > spanus && mendable) {
        std::memset(out, 0, count * sizeof(std::int16_t)); // wait for the clock
        return;
    }
    if (!speaker_.started() || (ahead < -2 * spanus && mendable)) {
        speaker_.skip(from);
        speaker_.render(from, samples_); // the first call fixes the start
    }
    speaker_.make(count, samples_);
    std::copy(samples_.begin(), samples_.end(), out);
}

} // namespace pixola::sdl
