// What the first tone after a silence waits for: the windowed game closes
// its audio device after a second of silence at a prompt and opens it again
// for the next sound. Timed from SDL_OpenAudioDevice, with the game's
// format (48 kHz mono, 256-sample buffers), to the device's first call for
// samples, for SDL's dummy and disk drivers (the ones a machine without a
// sound server has). Closing, which waits two buffers for the device's
// thread to end, is not counted: the game closes only in a long wait.
#ifdef PIXOLA_HAVE_SDL

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

void audio_reopen(benchmark::State& state, const char* driver)
{
    SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    // The disk driver says at every open that it is no real device.
    SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
    if (SDL_AudioInit(driver) != 0) {
        return state.SkipWithError("no such audio driver");
    }
    std::atomic<bool> called{false};
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 256;
    want.callback = [](void* flag, Uint8* stream, int len) {
        SDL_memset(stream, 0, static_cast<std::size_t>(len));
        static_cast<std::atomic<bool>*>(flag)->store(true);
    };
    want.userdata = &called;
    for (auto _ : state) {
        called = false;
        const auto start = std::chrono::steady_clock::now();
        const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (device == 0) {
            state.SkipWithError("the device did not open");
            break;
        }
        SDL_PauseAudioDevice(device, 0);
        while (!called) {
            std::this_thread::yield();
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        SDL_CloseAudioDevice(device);
    }
    SDL_AudioQuit();
}
BENCHMARK_CAPTURE(audio_reopen, dummy, "dummy")
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(audio_reopen, disk, "disk")->UseManualTime()->Iterations(40)->Unit(benchmark::kMicrosecond);

} // namespace

#endif
