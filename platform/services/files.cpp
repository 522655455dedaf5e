// Numbered file channels over the host's files. DOS names map onto host
// paths as disk::host_path says, the same way the directory services see them.
#include "platform/services/files.h"

#include "platform/services/folders.h"
#include "platform/services/internal.h"
#include "platform/services/newfile.h"
#include "platform/services/runtime.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace pixola {

namespace {

namespace fs = std::filesystem;

constexpr int last_channel = 255;

struct channel {
    std::FILE* file = nullptr;
    bool writing = false; // the last transfer wrote; the next read must reposition first
    bool reading = false;
    std::string name; // the file as its maker named it, for the reason of a failed write
};
std::array<channel, last_channel + 1> channels;
// Each channel's stream buffer, room for a whole picture file, so that a
// save reaches the host in one or two writes rather than one per 4 KB.
constexpr std::size_t stream_bytes = 1 << 16;
std::array<std::vector<char>, last_channel + 1> stream_buffers;

using disk::host_path;

channel& open(int ch)
{
    if (ch < 1 || ch > last_channel || !channels[static_cast<std::size_t>(ch)].file) {
        throw fileerror("Bad file number " + std::to_string(ch));
    }
    return channels[static_cast<std::size_t>(ch)];
}

// The C library needs a seek between a write and a read on one stream.
void turn(channel& c, bool towrite)
{
    if (towrite ? c.reading : c.writing) {
        std::fseek(c.file, 0, SEEK_CUR);
    }
    c.writing = towrite;
    c.reading = !towrite;
}

// A channel number that is free to open, or an error.
void closed_channel(int ch)
{
    if (ch < 1 || ch > last_channel) {
        throw fileerror("Bad file number " + std::to_string(ch));
    }
    if (channels[static_cast<std::size_t>(ch)].file) {
        throw fileerror("File already open on channel " + std::to_string(ch));
    }
}

void attach(int ch, std::FILE* f)
{
    auto& buffer = stream_buffers[static_cast<std::size_t>(ch)];
    buffer.resize(stream_bytes);
    std::setvbuf(f, buffer.data(), _IOFBF, buffer.size());
    channels[static_cast<std::size_t>(ch)] = channel{f, false, false, {}};
}

void put(int ch, std::string_view bytes)
{
    auto& c = open(ch);
    turn(c, true);
    if (std::fwrite(bytes.data(), 1, bytes.size(), c.file) != bytes.size()) {
        throw fileerror("Write error on channel " + std::to_string(ch), c.name, new_file::errno_text(errno));
    }
}

// Opens the plain file at a host path for fileopen: what is not one is
// refused before it is opened, and the open itself never waits (a pipe put
// there meanwhile), never follows a link put there meanwhile and never
// truncates what it has not checked.
std::FILE* open_plain(std::string_view name, const fs::path& path, filemode mode)
{
    const auto refused = [name](const std::string& why) {
        return fileerror("Cannot open " + std::string(name) + ": " + why, std::string(name), why);
    };
    const new_file::landing at = new_file::follow(path.string());
    if (at.kind != filekind::plain && at.kind != filekind::missing) {
        throw refused(kindtext(at.kind));
    }
    constexpr int flags = O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC;
    bool readonly = false;
    int fd = ::open(at.path.c_str(), O_RDWR | O_CREAT | flags, 0666);
    if (fd < 0 && mode == filemode::binary && (errno == EACCES || errno == EROFS)) {
        // An existing file we may not write (an installed picture) is still
        // readable, and a write to it fails.
        fd = ::open(at.path.c_str(), O_RDONLY | flags);
        readonly = true;
    }
    struct stat st {};
    const int error = fd < 0 ? errno : ::fstat(fd, &st) != 0 ? errno : 0;
    if (error == 0 && S_ISREG(st.st_mode)) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        if (mode == filemode::binary || ::ftruncate(fd, 0) == 0) {
            if (std::FILE* f = ::fdopen(fd, readonly ? "rb" : "w+b")) {
                return f;
            }
        }
    }
    const std::string why = error != 0             ? new_file::errno_text(error)
                            : !S_ISREG(st.st_mode) ? kindtext(filekind::device)
                                                   : new_file::errno_text(errno);
    if (fd >= 0) {
        ::close(fd);
    }
    throw refused(why);
}

} // namespace

namespace detail {

void files_reset()
{
    for (auto& c : channels) {
        if (c.file) {
            std::fclose(c.file);
        }
        c = channel{};
    }
}

} // namespace detail

filekind kindof(std::string_view name) { return new_file::follow(host_path(name).string()).kind; }

std::string kindtext(filekind kind)
{
    // In the order of filekind; a missing name and a plain file say nothing.
    constexpr std::array<const char*, 8> texts{"",
                                               "",
                                               "is a folder",
                                               "is a pipe",
                                               "is a device",
                                               "is a socket",
                                               "is a broken link",
                                               "is a loop of links"};
    static_assert(texts.size() == static_cast<std::size_t>(filekind::linkloop) + 1);
    const auto at = static_cast<std::size_t>(kind);
    return at < texts.size() ? texts[at] : "";
}

int freechannel()
{
    for (int ch = 1; ch <= last_channel; ++ch) {
        if (!channels[static_cast<std::size_t>(ch)].file) {
            return ch;
        }
    }
    throw fileerror("Too many files");
}

void fileopen(std::string_view name, filemode mode, int ch)
{
    closed_channel(ch);
    attach(ch, open_plain(name, host_path(name), mode));
    channels[static_cast<std::size_t>(ch)].name = name;
}

void fileprint(int ch, std::string_view text, bool endline)
{
    put(ch, text);
    if (endline) {
        put(ch, "\r\n");
    }
}

void fileprintnum(int ch, std::int32_t number, bool endline)
{
    fileprint(ch, numtext(number) + " ", endline);
}

std::string fileread(int n, int ch)
{
    auto& c = open(ch);
    if (n <= 0) {
        return {};
    }
    turn(c, false);
    // No more than the file still holds, however large n is: the string
    // grows as the bytes arrive, so no seek to the end and back throws the
    // stream's buffer away, and a read within the buffer asks the host nothing.
    std::string out;
    std::size_t got = 0;
    for (std::size_t room = std::min<std::size_t>(static_cast<std::size_t>(n), stream_bytes);;) {
        out.resize(room);
        got += std::fread(out.data() + got, 1, room - got, c.file);
        if (got < room || room == static_cast<std::size_t>(n)) {
            break;
        }
        room = std::min<std::size_t>(static_cast<std::size_t>(n), 2 * room);
    }
    out.resize(got);
    return out;
}

void filewrite(int ch, std::string_view bytes) { put(ch, bytes); }

void fileseek(int ch, std::int32_t position)
{
    auto& c = open(ch);
    if (position < 1) {
        throw fileerror("Bad record number " + std::to_string(position));
    }
    if (std::fseek(c.file, position - 1, SEEK_SET) != 0) {
        throw fileerror("Seek error on channel " + std::to_string(ch));
    }
    c.reading = c.writing = false;
}

// Asked of the host once the bytes written are out: seeking to the end and
// back would make the stream read its buffer in again.
std::int64_t filebytes(int ch)
{
    auto& c = open(ch);
    if (c.writing) {
        std::fflush(c.file);
    }
    struct stat st {};
    if (::fstat(::fileno(c.file), &st) != 0) {
        throw fileerror("Cannot tell the length of channel " + std::to_string(ch));
    }
    return st.st_size;
}

std::int32_t filelength(int ch)
{
    return static_cast<std::int32_t>(std::min<std::int64_t>(filebytes(ch), INT32_MAX));
}

replacement filecreatereplacement(std::string_view target, int ch)
{
    closed_channel(ch);
    // The temporary name is ours, made beside the file the target names
    // (the end of its links): it needs no look-up of its own. What an
    // earlier failed save left there is cleared (a plain file only); a
    // numbered name is taken when anything else holds it.
    const std::string name(target);
    const new_file::landing at = new_file::follow(host_path(target).string());
    if (at.kind != filekind::plain && at.kind != filekind::missing) {
        throw fileerror("Cannot save " + name + ": " + kindtext(at.kind), name, kindtext(at.kind));
    }
    replacement made{at.path + ".$$$", at.path, name};
    const std::string usual = made.file;
    int fd = new_file::create_only(usual, 0666, at.bits);
    if (fd < 0 && errno == EEXIST) {
        struct stat left {};
        if (::lstat(usual.c_str(), &left) == 0 && S_ISREG(left.st_mode)) {
            ::unlink(usual.c_str());
        }
        fd = new_file::create(usual, made.file, 0666, at.bits);
    }
    std::FILE* f = fd < 0 ? nullptr : ::fdopen(fd, "w+b");
    if (!f) {
        const std::string why = new_file::errno_text(fd < 0 ? errno : ENOMEM);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(made.file.c_str());
        }
        throw fileerror("Cannot create a file beside " + name + ": " + why, name, why);
    }
    attach(ch, f);
    channels[static_cast<std::size_t>(ch)].name = name;
    return made;
}

fileerror diskfull(const replacement& made)
{
    return fileerror("Disk full writing " + made.file, made.name, new_file::errno_text(ENOSPC));
}

void filereplace(const replacement& made)
{
    if (std::rename(made.file.c_str(), made.target.c_str()) != 0) {
        const std::string why = new_file::errno_text(errno);
        throw fileerror("Cannot rename " + made.file + " to " + made.target + ": " + why, made.name, why);
    }
}

void filediscard(const replacement& made)
{
    struct stat st {};
    if (::lstat(made.file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        ::unlink(made.file.c_str());
    }
}

void fileclose(int ch)
{
    if (ch >= 1 && ch <= last_channel) {
        auto& c = channels[static_cast<std::size_t>(ch)];
        if (c.file) {
            std::fclose(c.file);
        }
        c = channel{};
    }
}

void filedelete(std::string_view name)
{
    // Only files: a folder of the same name is never removed.
    const auto path = host_path(name);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || !fs::remove(path, ec)) {
        throw fileerror("File not found: " + std::string(name));
    }
}

void filerename(std::string_view from, std::string_view to)
{
    std::error_code ec;
    fs::rename(host_path(from), host_path(to), ec);
    if (ec) {
        throw fileerror("Cannot rename " + std::string(from) + " to " + std::string(to));
    }
}

bool fileexists(std::string_view name)
{
    std::error_code ec;
    return fs::is_regular_file(host_path(name), ec);
}

// A short string reads as if padded with zero bytes.
std::int16_t bytes2int(std::string_view two)
{
    std::uint16_t v = 0;
    for (std::size_t i = 0; i < 2 && i < two.size(); ++i) {
        v = static_cast<std::uint16_t>(v | static_cast<unsigned char>(two[i]) << (8 * i));
    }
    return static_cast<std::int16_t>(v);
}

std::string int2bytes(std::int16_t value)
{
    const auto v = static_cast<std::uint16_t>(value);
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

std::int32_t bytes2long(std::string_view four)
{
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4 && i < four.size(); ++i) {
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(four[i])) << (8 * i);
    }
    return static_cast<std::int32_t>(v);
}

} // namespace pixola
