/*
 * Resolves a path one symbolic link at a time and puts errno values into words. follow asks lstat
 * about the current name and, while that is a link, swaps in its target. Whatever ends the walk,
 * the name reached is returned with a kind that tells how it ended.
 */
#include "platform/services/newfile.h"

#include <array>
#include <cstring>

namespace pixola::new_file {

namespace {

filekind kind_of_mode(mode_t mode)
{
    if (S_ISREG(mode)) {
        return filekind::plain;
    }
    if (S_ISDIR(mode)) {
        return filekind::folder;
    }
    if (S_ISFIFO(mode)) {
        return filekind::pipe;
    }
    return S_ISSOCK(mode) ? filekind::socket : filekind::device;
}

std::string folder_of(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    // The slash is kept so that a target can be appended directly: "a/b" gives "a/", while "b"
    // gives an empty string and the target stays relative to the working directory.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

landing follow(const std::string& path)
{
    landing at{path};
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(at.path.c_str(), &st) != 0) {
            // After a hop, ENOENT means that a link was there but its target is not; path then
            // names that absent target.
            at.kind = hops > 0 && errno == ENOENT ? filekind::brokenlink : filekind::missing;
            return at;
        }
        if (!S_ISLNK(st.st_mode)) {
            at.kind = kind_of_mode(st.st_mode);
            at.bits = at.kind == filekind::plain ? static_cast<int>(st.st_mode & 07777) : -1;
            return at;
        }
        std::array<char, 4096> link{};
        const auto n = ::readlink(at.path.c_str(), link.data(), link.size());
        // hops counts the links already followed, so 40 are followed and a 41st ends the walk. A
        // result that fills the buffer may have been cut short, so it is not followed either.
        if (hops == max_links || n <= 0 || static_cast<std::size_t>(n) >= link.size()) {
            at.kind = filekind::linkloop;
            return at;
        }
        const std::string to(link.data(), static_cast<std::size_t>(n));
        at.path = to.front() == '/' ? to : folder_of(at.path) + to;
    }
}

std::string errno_text(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "no such folder";
    case EACCES:
    case EPERM:
        return "permission denied";
    case EROFS:
        return "read-only file system";
    case ENOSPC:
    case EDQUOT:
        return "disk full";
    case EISDIR:
        return "is a folder";
    case ELOOP:
        return "too many links";
    case ENAMETOOLONG:
        return "name too long";
    default:
        break;
    }
    std::string text = std::strerror(error);
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return text;
}

} // namespace pixola::new_file
