// The PC speaker as a sample stream: square-wave segments scheduled on the
// host clock become mono 16-bit samples. The wave is band-limited (polyBLEP),
// keeps its phase from one segment to the next and fades in and out over a
// millisecond and a half, so notes neither alias nor click. No SDL types: the
// backend queues what render produces.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace pixola::sdl {

class speaker {
public:
    // rate in samples a second; level is the peak as a fraction of full scale.
    speaker(int rate, double level);

    // Schedules hz from startus to endus (host microseconds); hz 0 is silence.
    // Segments come in time order; one that starts before the samples already
    // made is heard from the next sample on.
    void add(std::int64_t startus, std::int64_t endus, int hz);
    // Appends the samples of the host time before untilus. The first call
    // fixes the host time of the first sample.
    void render(std::int64_t untilus, std::vector<std::int16_t>& out);
    // Appends exactly count samples from where the stream is (after the
    // first render has fixed its start).
    void make(std::size_t count, std::vector<std::int16_t>& out);
    // Moves the stream on to untilus without making samples (after a stall).
    void skip(std::int64_t untilus);
    // Forgets the stream's start (for a new device); what is scheduled stays.
    void restart();
    // Host time of the first sound scheduled, INT64_MAX when there is none.
    std::int64_t first_due() const;
    // Whether the first render has fixed the stream's start.
    bool started() const { return started_; }
    // Host time of the next sample to be made.
    std::int64_t next_us() const;
    // Nothing scheduled and faded out: render would only make silence.
    bool quiet() const { return segments_.empty() && gain_ == 0.0; }

private:
    struct segment {
        std::int64_t start, end;
        int hz;
    };
    std::int64_t sample_time(std::int64_t n) const;
    double next(std::int64_t t);

    int rate_;
    double level_;
    double ramp_; // gain change per sample
    std::deque<segment> segments_;
    bool started_ = false;
    std::int64_t origin_ = 0; // host time of sample 0
    std::int64_t made_ = 0;   // samples made (or skipped) since then
    double phase_ = 0.0;      // 0..1, rising edge at 0, falling at 0.5
    double step_ = 0.0;       // phase advance per sample of the last tone
    double gain_ = 0.0;
};

} // namespace pixola::sdl
