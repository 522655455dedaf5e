#include "platform/headless/shot.h"

#include "platform/machine.h"
#include "platform/pngfile.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <utility>

namespace pixola::headless {

namespace {

struct fileclose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using fileptr = std::unique_ptr<std::FILE, fileclose>;

fileptr create(const std::string& file)
{
    fileptr f{std::fopen(file.c_str(), "wb")};
    if (!f) {
        throw std::runtime_error("cannot create " + file);
    }
    return f;
}

void finish(fileptr f, const std::string& file)
{
    const bool bad = std::ferror(f.get()) != 0;
    if (std::fclose(f.release()) != 0 || bad) {
        throw std::runtime_error("cannot write " + file);
    }
}

bool endsin(const std::string& file, const char* ext)
{
    if (file.size() < 4) {
        return false;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const char c = file[file.size() - 4 + i];
        if ((c | 0x20) != ext[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

void writeshot(const std::string& file, const std::uint8_t* pixels, const std::uint8_t* dac)
{
    auto f = create(file);
    if (endsin(file, ".png")) {
        const auto bytes = png::encode(pixels, dac, false);
        std::fwrite(bytes.data(), 1, bytes.size(), f.get());
    } else {
        std::fwrite(pixels, 1, machine::framebytes, f.get());
        std::fwrite(dac, 1, 768, f.get());
    }
    finish(std::move(f), file);
}

} // namespace pixola::headless
