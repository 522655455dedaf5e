// libFuzzer entry: any bytes as a picture; whatever a load leaves on the
// screen, saving it and loading the saved file back gives the same pixels
// and the same colour table.
#include "pixola/devices/palette.h"
#include "pixola/routines/pcx.h"
#include "platform/services/machine.h"
#include "tests/fuzz/fuzzmachine.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::machine_once();
    pixola::loadpcxbytes({data, size});
    const auto* fb = pixola::machine::framebuffer();
    const std::vector<std::uint8_t> screen(fb, fb + pixola::machine::framebytes);
    pixola::palstring palette(768, '\0');
    pixola::getpal(palette);

    std::vector<std::uint8_t> saved;
    pixola::savepcxbytes(
        [&saved](std::span<const pixola::u8> b) { saved.insert(saved.end(), b.begin(), b.end()); });
    std::fill_n(pixola::machine::framebuffer(), pixola::machine::framebytes, std::uint8_t{0});
    pixola::loadpcxbytes(saved);

    pixola::palstring again(768, '\0');
    pixola::getpal(again);
    if (!std::equal(screen.begin(), screen.end(), fb) || again != palette) {
        std::abort();
    }
    return 0;
}
