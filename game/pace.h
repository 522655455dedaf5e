// The round loop's fixed pass rate, the same on every machine.
#pragma once

#include <cstdint>

namespace skyplink {

// The refresh rate of the 320 x 200 mode: a pass per displayed frame keeps
// the descent smooth, and level 1 gives a newcomer about twenty seconds.
constexpr int passes_per_second = 70;

// Holds each pass to its own slot of 1 / passes_per_second seconds. A pass
// that overran (an explosion waits for its rumbles) starts the count anew
// instead of rushing the passes it missed.
class pacer {
public:
    pacer();
    void wait();

private:
    std::int64_t deadline_;
};

} // namespace skyplink
