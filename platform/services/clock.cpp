// The clock as the program sees it: ticks since midnight and the host's microseconds.
#include "platform/services/internal.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"

namespace pixola {

float clockseconds() { return static_cast<float>(machine::timerticks() * 65536.0 / 1193182.0); }

std::int64_t timermicros()
{
    // A loop on this clock waits for a deadline it keeps to itself: an idle
    // one sleeps a frame at a time.
    constexpr std::int64_t frame_us = 16667;
    detail::poll(true, detail::nowus() + frame_us);
    return detail::nowus();
}

void sleepuntil(std::int64_t micros) { detail::idle_until(micros); }

} // namespace pixola
