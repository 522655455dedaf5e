// libFuzzer entry: any bytes as a picture, loaded from memory and through the
// file channels (whose chunked reads the memory path does not take).
#include "pixola/routines/pcx.h"
#include "platform/services/files.h"
#include "tests/fuzz/fuzzmachine.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

const std::string& scratch_name()
{
    static const std::string name = "/tmp/loadpcx-fuzz-" + std::to_string(::getpid()) + ".pcx";
    return name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::machine_once();
    pixola::loadpcxbytes({data, size});

    if (std::FILE* f = std::fopen(scratch_name().c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
        pixola::loadpcx(scratch_name());
        std::remove(scratch_name().c_str());
    }
    return 0;
}
