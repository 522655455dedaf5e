#include "game/pace.h"

#include "platform/services/runtime.h"

namespace skyplink {

constexpr std::int64_t passmicros = 1000000 / passespersecond;

pacer::pacer() : deadline_(pixola::timermicros()) {}

void pacer::wait()
{
    deadline_ += passmicros;
    const std::int64_t now = pixola::timermicros();
    if (deadline_ < now) {
        deadline_ = now;
    }
    pixola::sleepuntil(deadline_);
}

} // namespace skyplink
