#include "platform/headless/shot.h"

#include "platform/services/machine.h"
#include "platform/services/newfile.h"
#include "platform/services/pngfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <utility>

namespace pixola::headless {

namespace {

struct fileclose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using file_ptr = std::unique_ptr<std::FILE, fileclose>;

// A new file beside the file the target names (the end of its links),
// made by this shot alone, with the bits of the file it will replace or
// those a new file gets; landed is where the shot goes. The target must be
// a plain file or a name not yet taken: a pipe would block the run, a
// device or a folder is no picture.
file_ptr create_beside(const std::string& file, std::string& temp, std::string& landed)
{
    const new_file::landing at = new_file::follow(file);
    if (at.kind != filekind::plain && at.kind != filekind::missing) {
        throw std::runtime_error(file + " " + kindtext(at.kind));
    }
    landed = at.path;
    const int fd = new_file::create(at.path + ".$$$", temp, 0666, at.bits);
    file_ptr f{fd < 0 ? nullptr : ::fdopen(fd, "wb")};
    if (!f) {
        const std::string why = new_file::errno_text(errno);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
        }
        throw std::runtime_error("cannot create " + file + ": " + why);
    }
    return f;
}

// Closes the finished file and puts it in the target's place; on any
// failure the target is left as it was and nothing else remains.
void finish(file_ptr f, const std::string& temp, const std::string& file)
{
    const bool bad = std::ferror(f.get()) != 0;
    if (std::fclose(f.release()) != 0 || bad || std::rename(temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        throw std::runtime_error("cannot write " + file);
    }
}

bool ends_in(const std::string& file, const char* ext)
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

void write_shot(const std::string& file, const std::uint8_t* pixels, const std::uint8_t* dac)
{
    std::string temp, landed;
    auto f = create_beside(file, temp, landed);
    try {
        if (ends_in(file, ".png")) {
            const auto bytes = png::encode(pixels, dac, false);
            std::fwrite(bytes.data(), 1, bytes.size(), f.get());
        } else {
            std::fwrite(pixels, 1, machine::framebytes, f.get());
            std::fwrite(dac, 1, 768, f.get());
        }
    } catch (...) {
        f.reset();
        ::unlink(temp.c_str());
        throw;
    }
    finish(std::move(f), temp, landed);
}

} // namespace pixola::headless
