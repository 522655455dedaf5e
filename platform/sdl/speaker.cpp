/*
 * Synthesises a square wave from a queue of timed segments, one sample at a time. Sample times are
 * derived from a fixed origin and a running count, so a fresh or restarted stream needs one render
 * call before make or skip has any effect. Rendering to a time, making a fixed count and skipping
 * all advance that same count, while phase and gain carry over between calls.
 */
#include "platform/sdl/speaker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pixola::sdl {

namespace {

constexpr double ramp_seconds = 0.0015;

// The polyBLEP residual: smooths a unit step at phase 0 over one sample on
// either side, which removes most of the aliasing of a naive square wave.
double blep(double t, double dt)
{
    // Just after the edge: t 0.05 with dt 0.1 gives -0.25, easing the naive 1 to 0.75.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

speaker::speaker(int rate, double level) : rate_(rate), level_(level), ramp_(1.0 / (ramp_seconds * rate)) {}

void speaker::add(std::int64_t startus, std::int64_t endus, int hz)
{
    if (endus > startus) {
        segments_.push_back({startus, endus, hz});
    }
}

std::int64_t speaker::sample_time(std::int64_t n) const
{
    // Whole seconds are split off so the product stays small; at rate 44100, sample 44101 falls at
    // 1000000 + 22 microseconds.
    return origin_ + n / rate_ * 1000000 + n % rate_ * 1000000 / rate_;
}

std::int64_t speaker::next_us() const { return sample_time(made_); }

void speaker::restart()
{
    started_ = false;
    origin_ = 0;
    made_ = 0;
}

std::int64_t speaker::first_due() const
{
    return segments_.empty() ? std::numeric_limits<std::int64_t>::max() : segments_.front().start;
}

// One sample at host time t.
double speaker::next(std::int64_t t)
{
    while (!segments_.empty() && segments_.front().end <= t) {
        segments_.pop_front();
    }
    // Above half the sample rate a tone cannot be made; it is inaudible anyway.
    const bool sounding = !segments_.empty() && segments_.front().start <= t && segments_.front().hz > 0 &&
                          2 * segments_.front().hz < rate_;
    if (sounding) {
        step_ = static_cast<double>(segments_.front().hz) / rate_;
        gain_ = std::min(1.0, gain_ + ramp_);
    } else {
        // step_ keeps the last tone's value, so the fade-out continues at its pitch.
        gain_ = std::max(0.0, gain_ - ramp_);
    }
    if (gain_ == 0.0) {
        return 0.0;
    }
    const double naive = phase_ < 0.5 ? 1.0 : -1.0;
    // The falling edge is the same step half a cycle later with its sign reversed, hence the
    // subtraction.
    const double v = naive + blep(phase_, step_) - blep(std::fmod(phase_ + 0.5, 1.0), step_);
    phase_ += step_;
    phase_ -= std::floor(phase_);
    return v * gain_ * level_;
}

void speaker::render(std::int64_t untilus, std::vector<std::int16_t>& out)
{
    if (!started_) {
        started_ = true;
        origin_ = untilus;
        return;
    }
    // A sample falling exactly on untilus is left for the next call.
    for (std::int64_t t = sample_time(made_); t < untilus; t = sample_time(++made_)) {
        const double v = std::clamp(next(t), -1.0, 1.0);
        out.push_back(static_cast<std::int16_t>(std::lround(v * 32767.0)));
    }
}

void speaker::make(std::size_t count, std::vector<std::int16_t>& out)
{
    for (std::size_t i = 0; i < count && started_; ++i, ++made_) {
        const double v = std::clamp(next(sample_time(made_)), -1.0, 1.0);
        out.push_back(static_cast<std::int16_t>(std::lround(v * 32767.0)));
    }
}

void speaker::skip(std::int64_t untilus)
{
    if (!started_) {
        return;
    }
    const std::int64_t span = std::max<std::int64_t>(0, untilus - origin_);
    // The division rounds down, so the loop below steps on to the first sample not before untilus;
    // max keeps the stream from going back.
    made_ = std::max(made_, span / 1000000 * rate_ + span % 1000000 * rate_ / 1000000);
    while (sample_time(made_) < untilus) {
        ++made_;
    }
    while (!segments_.empty() && segments_.front().end <= untilus) {
        segments_.pop_front();
    }
}

} // namespace pixola::sdl
