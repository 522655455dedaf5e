// The speaker stream: durations on the host clock, pitch, level, and the
// absence of clicks between and around notes.
#include "platform/sdl/speaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace pixola::sdl {
namespace {

constexpr int rate = 48000;
constexpr double level = 0.25;
constexpr int peak = static_cast<int>(level * 32767 + 1);

std::vector<std::int16_t> play(speaker& s, std::int64_t fromus, std::int64_t untilus)
{
    std::vector<std::int16_t> out;
    s.render(fromus, out); // fixes the stream's start
    s.render(untilus, out);
    return out;
}

int crossings(const std::vector<std::int16_t>& v)
{
    int n = 0;
    for (std::size_t i = 1; i < v.size(); ++i) {
        n += (v[i - 1] < 0) != (v[i] < 0);
    }
    return n;
}

// Samples from the first to the last one that is clearly not silence.
std::size_t sounding_length(const std::vector<std::int16_t>& v)
{
    auto loud = [](std::int16_t x) { return std::abs(x) > peak / 10; };
    auto first = std::find_if(v.begin(), v.end(), loud);
    auto last = std::find_if(v.rbegin(), v.rend(), loud);
    return first == v.end() ? 0 : static_cast<std::size_t>((v.rend() - last) - (first - v.begin()));
}

TEST(Speaker, ToneHasItsPitchDurationAndLevel)
{
    speaker s(rate, level);
    const std::int64_t start = 100000,
                       end = start + std::int64_t{2} * 1000000 * 65536 / 1193182; // two clock ticks
    s.add(start, end, 1200);
    const auto out = play(s, 0, 500000);
    ASSERT_EQ(out.size(), 24000u);
    const double seconds = sounding_length(out) / double(rate);
    EXPECT_NEAR(seconds, 0.1099, 0.003);
    EXPECT_NEAR(crossings(out) / 2.0 / seconds, 1200.0, 15.0);
    const auto [lo, hi] = std::minmax_element(out.begin(), out.end());
    EXPECT_LE(*hi, peak);
    EXPECT_GE(*lo, -peak);
    EXPECT_GT(*hi, peak * 9 / 10);
    EXPECT_EQ(out[start * rate / 1000000 - 1], 0); // silent until the tone starts
    long sum = 0;
    for (auto x : out) {
        sum += x;
    }
    EXPECT_LT(std::abs(sum / double(out.size())), peak / 100.0); // no DC offset
}

TEST(Speaker, NotesBackToBackKeepTheirPhase)
{
    speaker joined(rate, level), single(rate, level);
    joined.add(0, 50000, 1000);
    joined.add(50000, 100000, 1000);
    single.add(0, 100000, 1000);
    EXPECT_EQ(play(joined, 0, 120000), play(single, 0, 120000));
}

TEST(Speaker, StartsAndStopsRampInsteadOfClicking)
{
    speaker s(rate, level);
    s.add(10000, 60000, 440);
    s.add(60000, 80000, 0); // a rest between notes
    s.add(80000, 120000, 880);
    const auto out = play(s, 0, 150000);
    auto loudest = [&out](std::size_t from, std::size_t to) {
        int m = 0;
        for (std::size_t i = from; i < to; ++i) {
            m = std::max(m, std::abs(int{out[i]}));
        }
        return m;
    };
    // Samples 480, 2880 and 3840 are the first of the note, the rest and the next note.
    EXPECT_LT(loudest(480, 504), peak * 4 / 10); // fading in over 1.5 ms
    EXPECT_GT(loudest(580, 680), peak * 9 / 10);
    EXPECT_GT(loudest(2916, 2940), peak / 10); // fading out, not cut
    EXPECT_LT(loudest(2916, 2940), peak * 6 / 10);
    EXPECT_EQ(loudest(2960, 3840), 0); // the rest is silent
    EXPECT_LT(loudest(3840, 3864), peak * 4 / 10);
}

TEST(Speaker, SilenceAndUnplayablePitchesMakeNoSound)
{
    speaker s(rate, level);
    s.add(0, 10000, 0);
    s.add(10000, 20000, 24000); // half the sample rate and above cannot be made
    s.add(20000, 30000, 32767);
    const auto out = play(s, 0, 40000);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::int16_t x) { return x == 0; }));
    EXPECT_TRUE(s.quiet());
}

TEST(Speaker, ChunksDoNotChangeTheStream)
{
    speaker whole(rate, level), pieces(rate, level);
    for (speaker* s : {&whole, &pieces}) {
        s->add(5000, 40000, 1234);
        s->add(40000, 90000, 37);
    }
    const auto one = play(whole, 0, 100000);
    std::vector<std::int16_t> many;
    pieces.render(0, many);
    for (std::int64_t t = 333; t < 100000; t += 333 + t % 7) {
        pieces.render(t, many);
    }
    pieces.render(100000, many);
    EXPECT_EQ(one, many);
    // The device's fixed-size requests make the same stream.
    speaker counted(rate, level);
    counted.add(5000, 40000, 1234);
    counted.add(40000, 90000, 37);
    std::vector<std::int16_t> blocks;
    counted.make(256, blocks); // nothing before the start is fixed
    EXPECT_TRUE(blocks.empty());
    EXPECT_FALSE(counted.started());
    counted.render(0, blocks);
    EXPECT_TRUE(counted.started());
    while (blocks.size() < one.size()) {
        counted.make(std::min<std::size_t>(256, one.size() - blocks.size()), blocks);
    }
    EXPECT_EQ(one, blocks);
    EXPECT_EQ(counted.next_us(), 100000);
}

TEST(Speaker, SkipMovesOnWithoutSamples)
{
    speaker s(rate, level);
    s.add(0, 1000000, 500);
    std::vector<std::int16_t> out;
    s.render(0, out);
    s.skip(600000);
    EXPECT_GE(s.next_us(), 600000);
    EXPECT_LT(s.next_us(), 600000 + 21);
    EXPECT_TRUE(out.empty());
    s.skip(1000000);
    s.render(1100000, out);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(),
                            [](std::int16_t x) { return x == 0; })); // the skipped tone is over
}

} // namespace
} // namespace pixola::sdl
