// The speaker's queue. Sounds are scheduled on the host clock one after
// another; each call first idles until the sound before it has ended, so a
// run of short tones paces its caller, while the last one plays on.
#include "platform/services/sound.h"

#include "platform/services/internal.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace pixola {

namespace {

constexpr double tick_us = 65536e6 / 1193182; // one clock tick in microseconds
constexpr int beep_hz = 800;
constexpr double beep_ticks = 4;
constexpr std::int64_t hand_ahead_us = 10000;

std::int64_t queue_end = 0; // when the last queued sound ends

std::int64_t ticks_us(double ticks)
{
    if (!(ticks > 0)) {
        return 0;
    }
    return std::llround(std::min(ticks, 65535.0) * tick_us); // the speaker's longest tone
}

// Sounds hz for `on` microseconds, then silence for `off`.
void enqueue(int hz, std::int64_t on, std::int64_t off)
{
    auto& b = host::current();
    // A sound issued while the speaker is busy follows the one before it
    // back to back, however late the caller wakes; else it starts now. The
    // host has it a little before it is due (a host that plays with little
    // delay would otherwise cut its start by the caller's late wake-up); the
    // call still returns when the sound before it has ended.
    const bool busy = queue_end > b.nowus();
    const auto start = busy ? queue_end : b.nowus();
    detail::idle_until(start - hand_ahead_us);
    if (on > 0) {
        b.sound(start, start + on, std::clamp(hz, 37, 32767));
    }
    if (off > 0) {
        b.sound(start + on, start + on + off, 0);
    }
    detail::idle_until(start);
    queue_end = start + on + off;
}

// The note strings' reader: tempo, length and octave carry over between notes.
class note_reader {
public:
    explicit note_reader(std::string_view s) : s_(s) {}
    void play();

private:
    int number(int fallback)
    {
        if (i_ >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[i_]))) {
            return fallback;
        }
        int n = 0;
        while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) {
            n = std::min(n * 10 + (s_[i_++] - '0'), 9999);
        }
        return n;
    }
    double length_us();
    void note(int semitone);

    std::string_view s_;
    std::size_t i_ = 0;
    int tempo_ = 120, length_ = 4, octave_ = 4;
};

double note_reader::length_us()
{
    const int len = std::clamp(number(length_), 1, 64);
    double us = 240e6 / tempo_ / len; // a whole note is four quarters
    while (i_ < s_.size() && s_[i_] == '.') {
        us *= 1.5, ++i_;
    }
    return us;
}

void note_reader::note(int semitone)
{
    if (i_ < s_.size() && (s_[i_] == '#' || s_[i_] == '+')) {
        ++semitone, ++i_;
    } else if (i_ < s_.size() && s_[i_] == '-') {
        --semitone, ++i_;
    }
    const auto us = std::llround(length_us());
    // A4 (octave 4, the one from middle C) is 440 Hz.
    const double hz = 440.0 * std::pow(2.0, (12 * octave_ + semitone - 57) / 12.0);
    const auto on = us * 7 / 8;
    enqueue(static_cast<int>(std::lround(hz)), on, us - on);
}

void note_reader::play()
{
    static constexpr int semitones[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    while (i_ < s_.size()) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s_[i_++])));
        if (c >= 'A' && c <= 'G') {
            note(semitones[c - 'A']);
        } else if (c == 'P') {
            enqueue(0, 0, std::llround(length_us()));
        } else if (c == 'T') {
            tempo_ = std::clamp(number(tempo_), 32, 255);
        } else if (c == 'L') {
            length_ = std::clamp(number(length_), 1, 64);
        } else if (c == 'O') {
            octave_ = std::clamp(number(octave_), 0, 6);
        } else if (c == '>') {
            octave_ = std::min(octave_ + 1, 6);
        } else if (c == '<') {
            octave_ = std::max(octave_ - 1, 0);
        }
    }
}

} // namespace

namespace detail {

void sound_reset() { queue_end = 0; }

} // namespace detail

void tone(int hz, float ticks)
{
    detail::poll();
    host::trace().ontone(hz, ticks);
    enqueue(hz, ticks_us(ticks), 0);
}

void beep()
{
    detail::poll();
    host::trace().onbeep();
    enqueue(beep_hz, ticks_us(beep_ticks), 0);
}

void playnotes(std::string_view notes)
{
    detail::poll();
    host::trace().onnotes(notes);
    note_reader(notes).play();
}

} // namespace pixola
