// New files made by one caller alone: created exclusively, never through a
// link that another program planted at the name.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <string>

namespace pixola::newfile {

// Creates path for reading and writing; -1 when anything at all is in the way.
inline int create(const std::string& path, mode_t mode)
{
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

// The permission bits a new file gets here: the umask applied to 0666.
inline mode_t defaultmode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace pixola::newfile
