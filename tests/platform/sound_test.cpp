/*
 * Checks the timing and pitch of tones and note strings, and the trace lines that sound calls
 * leave. The Speaker tests install a backend that stores each sound segment in a log while a
 * headless backend runs the clock, so start, end and frequency can be compared with the time at
 * which the call returned. The trace test uses the ordinary headless machine and reads its lines
 * instead.
 */
#include "platform/headless/headless.h"
#include "platform/host.h"
#include "platform/services/sound.h"
#include "tests/support/headless_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pixola {
namespace {

// Length of one tick in microseconds: 65536 / 1193182 s is about 54925, so two ticks last about
// 109851.
constexpr double tick_us = 65536e6 / 1193182;

// A headless machine that also keeps the speaker's segments.
struct segment {
    std::int64_t start, end;
    int hz;
};

// Forwards the clock, input, frames and waits to a headless backend, so time passes as it does
// there, but keeps sound segments for itself. It holds only a reference to the log, which must
// outlive it.
class recorder final : public host::backend {
public:
    explicit recorder(std::vector<segment>& log)
        : inner_(headless::make(std::make_unique<std::istringstream>(), nullptr, {})), log_(log)
    {
    }
    bool opendisplay() override { return true; }
    bool haspointer() const override { return true; }
    double midnightseconds() const override { return 0; }
    std::int64_t nowus() override { return inner_->nowus(); }
    void pump(host::inputsink& s) override { inner_->pump(s); }
    std::optional<int> quitstatus() override { return std::nullopt; }
    void present(const host::frameview& f) override { inner_->present(f); }
    void sleepuntil(std::int64_t us) override { inner_->sleepuntil(us); }
    void waitevent(std::int64_t us) override { inner_->waitevent(us); }
    void sound(std::int64_t start, std::int64_t end, int hz) override { log_.push_back({start, end, hz}); }

private:
    std::unique_ptr<host::backend> inner_;
    std::vector<segment>& log_;
};

struct Speaker : ::testing::Test {
    std::vector<segment> log;
    Speaker() { host::use(std::make_unique<recorder>(log)); }
    // The destructor body runs before members are destroyed, so the recorder is replaced while log
    // still exists.
    ~Speaker() override { host::use(nullptr); }
};

TEST_F(Speaker, ATwoTickToneLastsAboutATenthOfASecond)
{
    tone(1200, 2);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].hz, 1200);
    EXPECT_NEAR(static_cast<double>(log[0].end - log[0].start), 2 * tick_us, 1);
    EXPECT_LT(host::current().nowus(), 1000); // the call did not wait for its own sound
}

TEST_F(Speaker, TenOneTickTonesPaceTheirCaller)
{
    const auto begin = host::current().nowus();
    std::int64_t tenth = 0;
    for (int i = 0; i < 10; ++i) {
        tenth = host::current().nowus();
        tone(440 + i, 1);
    }
    const auto passed = host::current().nowus();
    ASSERT_EQ(log.size(), 10u);
    for (std::size_t i = 1; i < log.size(); ++i) {
        EXPECT_EQ(log[i].start, log[i - 1].end); // back to back, no gap, no overlap
    }
    // A call waits for the sounds before it, not for its own: the tenth returns when the ninth
    // tone ends, nine ticks or about 494329 microseconds after the first began.
    EXPECT_NEAR(static_cast<double>(passed - log[0].start), 9 * tick_us, 200);
    EXPECT_NEAR(static_cast<double>(log[9].end - log[0].start), 10 * tick_us, 200);
    // Read before the tenth call, when only about eight ticks had been waited; the ninth wait
    // therefore belongs to that call.
    EXPECT_LT(tenth - begin, static_cast<std::int64_t>(9 * tick_us));
}

TEST_F(Speaker, ShotNotesAreTwoNotesOfAbout15msEach)
{
    playnotes("T255L64CG");
    ASSERT_EQ(log.size(), 4u); // C, its silent eighth, G, its silent eighth
    // Seconds per beat, times four beats, divided by 64: about 14706 microseconds, of which 7/8,
    // about 12868, sounds and the rest is silent.
    const double note = 60.0 / 255 * 4 / 64 * 1e6;
    EXPECT_NEAR(static_cast<double>(log[1].end - log[0].start), note, 2);
    EXPECT_NEAR(static_cast<double>(log[0].end - log[0].start), note * 7 / 8, 2);
    EXPECT_EQ(log[1].hz, 0);
    EXPECT_EQ(log[0].hz, 262); // middle C
    EXPECT_EQ(log[2].hz, 392);
    EXPECT_NEAR(static_cast<double>(log[3].end - log[0].start), 2 * note, 3);
    // The caller passes once C has ended; G plays on.
    EXPECT_NEAR(static_cast<double>(host::current().nowus() - log[0].start), note, 100);
}

TEST_F(Speaker, NoteCommandsAndArgumentsAreKeptInRange)
{
    // Silent segments sit at odd indices, so the A notes are at 0, 2 and 4. Seven steps down from
    // octave 3 stop at octave 0, where A would be 27.5 Hz.
    playnotes("O2 L4 A  >A <<<<<<<A T999 L0 C P8 Z");
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0].hz, 110);
    EXPECT_EQ(log[2].hz, 220);
    EXPECT_EQ(log[4].hz, 37); // octave 0's A is below the speaker's range: held at 37 Hz
    tone(5, -3);
    tone(99999, 1);
    EXPECT_EQ(log.back().hz, 32767);
}

TEST(SoundTrace, CallsAreTracedWhenMade)
{
    test::headless machine;
    tone(1200, 0.5f);
    beep();
    playnotes("T255L64CGB");
    const auto lines = machine.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "{\"t\":0,\"ev\":\"tone\",\"hz\":1200,\"ticks\":0.5}");
    // Only the end of the line is matched, because the time at its start depends on how far the
    // clock has moved.
    EXPECT_NE(lines[1].find("\"ev\":\"beep\"}"), std::string::npos);
    EXPECT_NE(lines[2].find("\"ev\":\"notes\",\"s\":\"T255L64CGB\"}"), std::string::npos);
}

} // namespace
} // namespace pixola
