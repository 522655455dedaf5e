// The round loop's fixed pass rate, the same on every machine.
#pragma once

#include <cstdint>

namespace skyplink {

constexpr int passespersecond = 100;

// Holds each pass to its own slot of 1 / passespersecond seconds. A pass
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
