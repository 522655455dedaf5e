#include "platform/sdl/sdlhost.h"

#include <algorithm>

namespace pixola::sdl {

namespace {

// Samples kept queued ahead of the device: the speaker's latency, and the
// longest gap between two refills that plays without a drop-out.
constexpr std::int64_t leadus = 40000;
// Samples are made only for host time at least this old: a tone queued right
// behind another starts at the other's end, and the wake-up that queues it
// comes a little after that moment; it must still be heard from its start.
constexpr std::int64_t lateus = 10000;

std::int64_t toframes(std::int64_t us)
{
    return us * audiorate / 1000000;
}

} // namespace

// No device, or --nosound: sound calls are dropped and the timing, which
// follows the host clock, stays the same.
void sdlhost::openaudio()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return;
    }
    SDL_AudioSpec want{};
    want.freq = audiorate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (audio_ != 0) {
        SDL_PauseAudioDevice(audio_, 0);
    }
}

void sdlhost::sound(std::int64_t startus, std::int64_t endus, int hz)
{
    if (audio_ != 0) {
        speaker_.add(startus, endus, hz);
    }
}

// Called from every poll and wait slice: makes the samples of the host time
// that has passed and queues them, so the device plays the speaker a fixed
// lead behind the program.
void sdlhost::feedaudio()
{
    if (audio_ == 0) {
        return;
    }
    const std::int64_t now = nowus() - lateus;
    const auto queued = static_cast<std::int64_t>(SDL_GetQueuedAudioSize(audio_) / sizeof(std::int16_t));
    samples_.clear();
    const bool low = queued * 1000000 / audiorate < leadus / 2;
    if (queued == 0 || (low && speaker_.quiet())) {
        // Starting, or the device ran ahead: top the queue up with silence,
        // between notes where possible so no note is torn.
        samples_.assign(static_cast<std::size_t>(toframes(leadus) - queued), 0);
    } else if (queued * 1000000 / audiorate + (now - speaker_.nextus()) > 2 * leadus) {
        // The program stalled: what it missed would only add latency.
        speaker_.skip(now - std::max<std::int64_t>(0, leadus - queued * 1000000 / audiorate));
    }
    speaker_.render(now, samples_);
    if (!samples_.empty()) {
        SDL_QueueAudio(audio_, samples_.data(), static_cast<Uint32>(samples_.size() * sizeof(std::int16_t)));
    }
}

} // namespace pixola::sdl
