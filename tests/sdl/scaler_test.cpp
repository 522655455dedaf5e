// The window's own scaling pass: the taps of each filter, and frames drawn
// whole or only where rows changed, against a plain per-pixel reference.
#include "platform/sdl/scaler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace pixola::sdl {
namespace {

// Checks the scaler from its parts up: first the taps, which say for each output pixel which two
// source pixels it takes and with what weight out of 256, then the mix of two colours, then whole
// frames. Taps are compared with positions worked out in floating point. Frames are compared with
// a slow reference that uses the same taps and mix, so a frame failure alone points at the
// drawing.
TEST(Taps, NearestTakesThePixelUnderEachCentre)
{
    // Same size, a whole multiple, two uneven enlargements and a reduction. At 200 the second
    // pixel's centre is 1.5 * 1.6 = 2.4, so it takes source pixel 2 and pixel 1 is skipped.
    for (int out : {320, 960, 1000, 333, 200}) {
        const auto taps = axis_taps(out, 320, filter::nearest, 1);
        for (int i = 0; i < out; ++i) {
            const int want = static_cast<int>(std::floor((i + 0.5) * 320 / out));
            EXPECT_EQ(taps[i], (tap{want, want, 0})) << out << " " << i;
        }
    }
}

TEST(Taps, SharpAtWholeMultiplesIsNearest)
{
    // At these sizes the enlarged stage is as wide as the output, so each centre falls on a stage
    // pixel's centre and nothing is left to blend.
    for (int k : {1, 2, 3, 5}) {
        EXPECT_EQ(axis_taps(320 * k, 320, filter::sharp, k), axis_taps(320 * k, 320, filter::nearest, 1))
            << k;
    }
}

// Linear and sharp against the smoothing of a stage of src x factor
// pixels, worked out in floating point.
TEST(Taps, SmoothingBlendsOnlyWhereTwoSourcePixelsMeet)
{
    struct row {
        int out, src, factor;
        filter f;
    };
    for (const row r : {row{720, 200, 3, filter::sharp}, row{1080, 200, 5, filter::sharp},
                        row{960, 320, 1, filter::linear}, row{333, 200, 1, filter::linear}}) {
        const int stage = r.src * r.factor;
        const auto taps = axis_taps(r.out, r.src, r.f, r.factor);
        for (int i = 0; i < r.out; ++i) {
            // Position among stage pixels, with their centres at whole numbers. For 720 from a
            // stage of 600, output 3 is at 3.5 / 1.2 - 0.5 = 2.42: between stage pixels 2 and 3,
            // which are source pixels 0 and 1, with a weight near 107. The first output pixel
            // would come out below 0 and is held there.
            const double at = std::max(0.0, (i + 0.5) * stage / r.out - 0.5);
            const int i0 = std::min(stage - 1, static_cast<int>(at));
            const int s0 = i0 / r.factor, s1 = std::min(stage - 1, i0 + 1) / r.factor;
            const tap& t = taps[i];
            EXPECT_EQ(t.s0, s0) << r.out << " " << i;
            const double weight = (at - std::floor(at)) * 256;
            // Two stage pixels from one source pixel need no blend, and a weight under 1 may round
            // away to a single tap.
            if (s0 == s1 || t.w == 0) {
                EXPECT_EQ(t, (tap{s0, s0, 0})) << r.out << " " << i;
                EXPECT_TRUE(s0 == s1 || weight < 1.0) << r.out << " " << i;
            } else {
                EXPECT_EQ(t.s1, s0 + 1);
                EXPECT_NEAR(t.w, weight, 1.0) << r.out << " " << i;
            }
        }
    }
}

TEST(Mix, BlendsEachByteOnItsOwn)
{
    // Weight 0 keeps the first colour, and equal colours stay put at any weight. Results round
    // down: 255 * 128 / 256 is 127.5 and gives 7F.
    EXPECT_EQ(mix(0x12345678u, 0x9ABCDEF0u, 0), 0x12345678u);
    EXPECT_EQ(mix(0x12345678u, 0x12345678u, 77), 0x12345678u);
    EXPECT_EQ(mix(0x00000000u, 0xFFFFFFFFu, 128), 0x7F7F7F7Fu);
    EXPECT_EQ(mix(0xFF00FF00u, 0x00FF00FFu, 64), 0xBF3FBF3Fu);
}

class Drawing : public ::testing::Test {
protected:
    // The buffer is larger than every view drawn, so a write outside the picture lands on padding
    // and shows up when whole buffers are compared.
    static constexpr int outw = 1000, outh = 760, pitch = 1010;
    static constexpr std::uint32_t padding = 0xDEADBEEF;
    std::vector<std::uint8_t> frame = std::vector<std::uint8_t>(64000);
    std::vector<std::uint32_t> palette = std::vector<std::uint32_t>(256);
    // A fixed seed, so a failure repeats on the next run.
    std::mt19937 random{25};

    void SetUp() override
    {
        for (auto& p : frame) {
            p = static_cast<std::uint8_t>(random());
        }
        for (auto& c : palette) {
            // Full alpha survives mixing, so no picture pixel can equal the padding.
            c = 0xFF000000u | (random() & 0xFFFFFFu);
        }
    }
    // Each output pixel from its taps, one pixel at a time.
    std::vector<std::uint32_t> reference(const rect& v, filter f) const
    {
        const point k = sharp_factors(v, 64);
        const auto cols = axis_taps(v.w, 320, f, k.x), rows = axis_taps(v.h, 200, f, k.y);
        std::vector<std::uint32_t> out(static_cast<std::size_t>(outh) * pitch, padding);
        const auto at = [&](int y, int x) { return palette[frame[y * 320 + x]]; };
        for (int y = 0; y < v.h; ++y) {
            const tap& r = rows[y];
            for (int x = 0; x < v.w; ++x) {
                const tap& c = cols[x];
                // Across first, then down. Each mix rounds down, so another order could differ in
                // the last bit, and the comparison is exact.
                const auto a = mix(at(r.s0, c.s0), at(r.s0, c.s1), c.w);
                const auto b = mix(at(r.s1, c.s0), at(r.s1, c.s1), c.w);
                out[static_cast<std::size_t>(v.y + y) * pitch + v.x + x] = mix(a, b, r.w);
            }
        }
        return out;
    }
};

TEST_F(Drawing, WholeFramesMatchTheReferenceForEveryFilter)
{
    for (const filter f : {filter::nearest, filter::sharp, filter::linear}) {
        for (const rect v : {rect{20, 0, 960, 720}, rect{0, 5, 1000, 750}, rect{7, 3, 640, 400}}) {
            scaler s(v, f, 64);
            std::vector<std::uint32_t> out(static_cast<std::size_t>(outh) * pitch, padding);
            row_set all;
            all.set();
            const auto [first, end] = s.draw(frame.data(), palette.data(), all, out.data(), pitch);
            EXPECT_EQ(first, v.y);
            EXPECT_EQ(end, v.y + v.h);
            EXPECT_EQ(out, reference(v, f)) << static_cast<int>(f) << " " << v.w << "x" << v.h;
        }
    }
}

TEST_F(Drawing, ChangedRowsRedrawOnlyTheRowsTheyReach)
{
    const rect v{20, 0, 960, 720};
    // The scaler and the output buffer both live through all three draws; the later ones build on
    // what the first left there.
    scaler s(v, filter::sharp, 64);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(outh) * pitch, padding);
    row_set dirty;
    dirty.set();
    s.draw(frame.data(), palette.data(), dirty, out.data(), pitch);
    dirty.reset();
    // No changed rows gives an empty range.
    EXPECT_EQ(s.draw(frame.data(), palette.data(), dirty, out.data(), pitch), (std::pair{0, 0}));
    for (int x = 0; x < 320; ++x) {
        // XOR with a nonzero value changes every index in the row.
        frame[100 * 320 + x] ^= 0x5A;
        frame[101 * 320 + x] ^= 0xA5;
    }
    dirty.set(100);
    dirty.set(101);
    const auto [first, end] = s.draw(frame.data(), palette.data(), dirty, out.data(), pitch);
    // Rows 100 and 101 are stage rows 300..305, output rows 360..366 and
    // the blends on either side.
    EXPECT_GE(first, 359);
    // Output row 359 sits at stage position 299.08, a blend of source rows 99 and 100, so it may
    // be redrawn as well. The end is one past the last row.
    EXPECT_LE(first, 360);
    EXPECT_GE(end, 367);
    EXPECT_LE(end, 368);
    // The rows left alone must still hold the first draw's pixels, and a blend missed at the edges
    // would show here.
    EXPECT_EQ(out, reference(v, filter::sharp));
}

} // namespace
} // namespace pixola::sdl
