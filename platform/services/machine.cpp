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
constexpr std::int64_t refreshhz = 70;
// The retrace signal stays up for the vertical blanking interval of the
// mode, about 49 of its 449 lines.
constexpr std::int64_t retraceus = 1560;
// The BIOS count wraps here, a few ticks short of a whole day of 1193182 / 65536 Hz.
constexpr std::int64_t ticksperday = 1573040;

// Start of the frame k on the host clock.
std::int64_t framestart(std::int64_t k) { return (k * second + refreshhz - 1) / refreshhz; }

std::int64_t frameat(std::int64_t us) { return us * refreshhz / second; }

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
    auto start = framestart(frameat(now));
    detail::poll(true, now - start < retraceus ? start + retraceus : framestart(frameat(now) + 1));
    now = detail::nowus();
    start = framestart(frameat(now));
    return now - start < retraceus;
}

void waitretrace()
{
    // Whether or not the retrace is on now, the wait ends at the start of the next one.
    detail::idleuntil(framestart(frameat(detail::nowus()) + 1));
}

namespace {

// The microseconds since midnight at host time now.
std::int64_t dayus(std::int64_t now)
{
    constexpr std::int64_t day = 86400 * second;
    auto us = static_cast<std::int64_t>(std::llround(host::current().midnightseconds() * second)) + now;
    return ((us % day) + day) % day;
}

std::int64_t tickat(std::int64_t dayus)
{
    return std::min(dayus * 1193182 / (65536 * second), ticksperday - 1);
}

} // namespace

std::uint32_t timerticks()
{
    // A loop watching the ticks sleeps until the next one begins.
    auto now = detail::nowus();
    const auto us = dayus(now);
    const auto nextus = ((tickat(us) + 1) * 65536 * second + 1193181) / 1193182;
    detail::poll(true, now + nextus - us);
    return static_cast<std::uint32_t>(tickat(dayus(detail::nowus())));
}

} // namespace pixola::machine

namespace pixola::detail {

const std::uint8_t* dacbytes() { return machine::dac; }

} // namespace pixola::detail
