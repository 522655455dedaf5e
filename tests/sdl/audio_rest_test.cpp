// The windowed backend's audio device over a silence: it is closed a while
// after the last sound (its thread gone), opened again for the next one, the
// tones keep their order, pitch and length and start at once, and a device
// that does not open again leaves the program going on without sound. SDL's
// "disk" driver stands for the device: it writes the stream to a file, made
// anew each time the device opens.
#include "platform/sdl/sdlhost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace pixola::sdl {
namespace {

namespace fs = std::filesystem;

constexpr int rate = audio_rate;

int threads()
{
    const fs::directory_iterator tasks("/proc/self/task");
    return static_cast<int>(std::distance(fs::begin(tasks), fs::end(tasks)));
}

std::vector<std::int16_t> recording(const fs::path& file)
{
    std::vector<std::int16_t> out(fs::file_size(file) / 2);
    std::ifstream(file, std::ios::binary)
        .read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size() * 2));
    return out;
}

// A run of sound: its first and last loud sample, and its pitch from the
// sign changes between them.
struct burst {
    std::size_t first = 0, last = 0;
    double hz = 0;
    double ms() const { return (last - first) * 1000.0 / rate; }
};

burst loud_part(const std::vector<std::int16_t>& v, std::size_t from, std::size_t to)
{
    burst b;
    int changes = 0;
    bool found = false;
    for (std::size_t i = from; i < std::min(to, v.size()); ++i) {
        if (std::abs(v[i]) > 1000) {
            b.first = found ? b.first : i;
            b.last = i;
            found = true;
        }
        changes += i > from && (v[i - 1] < 0) != (v[i] < 0);
    }
    b.hz = found ? changes / 2.0 / ((to - from) / double(rate)) : 0;
    return b;
}

// Whether the process is back to its threads before the device opened: a
// thread just joined may be listed a moment longer.
bool threadgone(int before)
{
    for (int i = 0; i < 50 && threads() > before; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return threads() <= before;
}

class AudioRest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("audio_rest_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        file_ = dir_ / "audio.raw";
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        before_ = threads();
        host_.emplace(config{});
    }
    void TearDown() override
    {
        host_.reset();
        fs::remove_all(dir_);
    }
    // Waits as a prompt would: the wait ends when the device is due to be
    // closed (up to two milliseconds early: SDL counts in milliseconds),
    // and the device is closed then or in the next wait.
    void rest_after(std::int64_t endus)
    {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // the devices SDL found
        host_->waitevent(host_->nowus() + 5000000);
        const std::int64_t woke = host_->nowus();
        EXPECT_GE(woke, endus + 998000);
        EXPECT_LT(woke, endus + 1100000) << "the wait did not end when the device was due to close";
        for (int i = 0; i < 10 && !threadgone(before_); ++i) {
            host_->waitevent(host_->nowus() + 60000);
        }
        EXPECT_TRUE(threadgone(before_)) << "the device's thread still runs";
    }
    std::int64_t tone(std::int64_t start, std::int64_t ms, int hz)
    {
        host_->sound(start, start + ms * 1000, hz);
        return start + ms * 1000;
    }

    fs::path dir_, file_;
    int before_ = 0;
    std::optional<sdl_host> host_;
};

TEST_F(AudioRest, ClosesAfterSilenceAndOpensForTheNextTone)
{
    ASSERT_GT(threads(), before_) << "no device thread at the start";
    rest_after(tone(host_->nowus(), 200, 440));
    const auto first = recording(file_);
    const burst a = loud_part(first, 0, first.size());
    EXPECT_NEAR(a.ms(), 200, 4);

    // Two tones back to back after the silence: the first opens the device.
    const std::int64_t start = host_->nowus();
    const std::int64_t middle = tone(start, 100, 880);
    EXPECT_GT(threads(), before_) << "the tone did not open the device again";
    rest_after(tone(middle, 150, 660));
    const auto second = recording(file_);
    const burst b = loud_part(second, 0, second.size());
    EXPECT_LT(b.first, std::size_t{rate} * 10 / 1000) << "the first tone after a silence started late";
    EXPECT_NEAR(b.ms(), 250, 4);
    const std::size_t split = b.first + rate / 10;
    EXPECT_NEAR(loud_part(second, b.first, split).hz, 880, 20);
    EXPECT_NEAR(loud_part(second, split, b.last).hz, 660, 20);
}

// A round's frames wait a frame at a time: closing there would stall one.
TEST_F(AudioRest, OnlyALongWaitClosesTheDevice)
{
    const std::int64_t end = tone(host_->nowus(), 50, 440);
    while (host_->nowus() < end + 1200000) {
        host_->waitevent(host_->nowus() + 14000);
    }
    EXPECT_GT(threads(), before_) << "a frame's wait closed the device";
    host_->waitevent(host_->nowus() + 100000);
    EXPECT_TRUE(threadgone(before_)) << "a long wait past the due time left the device open";
}

TEST_F(AudioRest, DeviceThatDoesNotOpenAgainLeavesTheProgramSilent)
{
    rest_after(tone(host_->nowus(), 50, 440));
    fs::remove_all(dir_); // the disk driver cannot make its file now
    ::testing::internal::CaptureStderr();
    std::int64_t end = tone(host_->nowus(), 50, 440);
    end = tone(end, 50, 440);
    host_->waitevent(host_->nowus() + 20000);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "skyplink: no audio device: playing without sound\n");
    EXPECT_TRUE(threadgone(before_));
    EXPECT_FALSE(fs::exists(file_));
}

} // namespace
} // namespace pixola::sdl
