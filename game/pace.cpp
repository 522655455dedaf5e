/*
 * Spaces the passes of the round loop by sleeping until a deadline that moves on one slot per
 * wait.
 */
#include "game/pace.h"

#include "platform/services/runtime.h"

namespace skyplink {

// Whole division: 1000000 / 70 gives 14285 microseconds.
constexpr std::int64_t pass_micros = 1000000 / passes_per_second;

pacer::pacer() : deadline_(pixola::timermicros()) {}

void pacer::wait()
{
    deadline_ += pass_micros;
    const std::int64_t now = pixola::timermicros();
    if (deadline_ < now) {
        deadline_ = now;
    }
    pixola::sleepuntil(deadline_);
}

} // namespace skyplink
