// Video memory, the colour table with its retrace signal, and the timer.
#include "platform/services/machine.h"

#include "platform/services/internal.h"

#include <algorithm>
#include <cmath>

namespace pixola::machine {

alignas(64) std::uint8_t videomemory[framebytes];

namespace {

std::uint8_t dac[768];

constexpr std::int64_t second = 1000000;
constexpr std::int64_t refresh_hz = 70;
// The retrace signal stays up for the vertical blanking interval of the
// mode, about 49 of its 449 lines.
constexpr std::int64_t retrace_us = 1560;
// The BIOS count wraps here, a few ticks short of a whole day of 1193182 / 65536 Hz.
constexpr std::int64_t ticks_per_day = 1573040;

// Start of the frame k on the host clock.
std::int64_t frame_start(std::int64_t k) { return (k * second + refresh_hz - 1) / refresh_hz; }

std::int64_t frame_at(std::int64_t us) { return us * refresh_hz / second; }

} // namespace

void dacread(int index, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue)
{
    const auto* reg = dac + 3 * (index & 255);
    red = reg[0];
    green = reg[1];
    blue = reg[2];
}

void dacwrite(int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    auto* reg = dac + 3 * (index & 255);
    reg[0] = red & 63;
    reg[1] = green & 63;
    reg[2] = blue & 63;
}

void dacreadall(std::uint8_t out[768]) { std::copy_n(dac, 768, out); }

void dacwriteall(const std::uint8_t in[768])
{
    for (int i = 0; i < 768; ++i) {
        dac[i] = in[i] & 63;
    }
}

bool inretrace()
{
    // A loop waiting on the signal sleeps until its next edge, not past it.
    auto now = detail::nowus();
    auto start = frame_start(frame_at(now));
    detail::poll(true, now - start < retrace_us ? start + retrace_us : frame_start(frame_at(now) + 1));
    now = detail::nowus();
    start = frame_start(frame_at(now));
    return now - start < retrace_us;
}

void waitretrace()
{
    // Whether or not the retrace is on now, the wait ends at the start of the next one.
    detail::idle_until(frame_start(frame_at(detail::nowus()) + 1));
}

namespace {

// The microseconds since midnight at host time now.
std::int64_t day_us(std::int64_t now)
{
    constexpr std::int64_t day = 86400 * second;
    auto us = static_cast<std::int64_t>(std::llround(host::current().midnightseconds() * second)) + now;
    return ((us % day) + day) % day;
}

std::int64_t tick_at(std::int64_t day_us)
{
    return std::min(day_us * 1193182 / (65536 * second), ticks_per_day - 1);
}

} // namespace

std::uint32_t timerticks()
{
    // A loop watching the ticks sleeps until the next one begins.
    auto now = detail::nowus();
    const auto us = day_us(now);
    const auto next_us = ((tick_at(us) + 1) * 65536 * second + 1193181) / 1193182;
    detail::poll(true, now + next_us - us);
    return static_cast<std::uint32_t>(tick_at(day_us(detail::nowus())));
}

} // namespace pixola::machine

namespace pixola::detail {

const std::uint8_t* dac_bytes() { return machine::dac; }

} // namespace pixola::detail
