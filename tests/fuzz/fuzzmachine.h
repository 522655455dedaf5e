// The machine under the fuzz targets: headless, with no script, on a backend
// that never ends the run however long the targets wait for a retrace.
#pragma once

#include "platform/headless/headless.h"
#include "platform/services/runtime.h"

#include <memory>
#include <sstream>

namespace fuzzing {

inline void machine_once()
{
    static const bool ready = [] {
        pixola::headless::options never{};
        never.stalls = false;
        pixola::host::use(pixola::headless::make(std::make_unique<std::istringstream>(""), nullptr, never));
        return pixola::setgraphics();
    }();
    (void)ready;
}

} // namespace fuzzing
