// libFuzzer entry: any bytes as a picture, loaded from memory and through the
// file channels (whose chunked reads the memory path does not take).
#include "pixola/routines/pcx.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/runtime.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace {

const std::string& scratchname()
{
    static const std::string name = "/tmp/loadpcx-fuzz-" + std::to_string(::getpid()) + ".pcx";
    return name;
}

void machineonce()
{
    static const bool ready = [] {
        pixola::host::use(pixola::headless::make(std::make_unique<std::istringstream>(""), nullptr, {}));
        return pixola::setgraphics();
    }();
    (void)ready;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    machineonce();
    pixola::loadpcxbytes({data, size});

    if (std::FILE* f = std::fopen(scratchname().c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
        pixola::loadpcx(scratchname());
        std::remove(scratchname().c_str());
    }
    return 0;
}
