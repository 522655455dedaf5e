// New files made by one caller alone: created exclusively, never through a
// link that another program planted at the name, and never over a file.
#pragma once

#include "platform/services/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace pixola::new_file {

// Creates a file for reading and writing at name, which nothing may hold
// yet. The file gets mode less the umask, or exactly keep's permission bits
// when keep is not negative. -1 with errno set when no file could be made.
inline int create_only(const std::string& name, mode_t mode = 0666, int keep = -1)
{
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 && keep >= 0) {
        ::fchmod(fd, static_cast<mode_t>(keep));
    }
    return fd;
}

// As create_only at base, or at base followed by a number when something
// holds that name already; name gets the one used.
inline int create(const std::string& base, std::string& name, mode_t mode = 0666, int keep = -1)
{
    for (int n = 0; n < 1000; ++n) {
        name = n == 0 ? base : base + std::to_string(n);
        const int fd = create_only(name, mode, keep);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// The permission bits of a plain file at path, or -1 when there is none.
inline int plain_file_bits(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? static_cast<int>(st.st_mode & 07777) : -1;
}

// Where a write to path lands: the end of its chain of symbolic links
// (each read relative to the link's own folder; a chain longer than
// max_links is a loop), what stands there, and its permission bits when it
// is a plain file.
struct landing {
    std::string path;
    filekind kind = filekind::missing;
    int bits = -1;
};
constexpr int max_links = 40;
landing follow(const std::string& path);

// What a failed call's errno says, briefly: "no such folder", "disk full".
std::string errno_text(int error);

} // namespace pixola::new_file
