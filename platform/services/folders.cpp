// DOS names over the host's folders, and the folder services of the disk.
#include "platform/services/folders.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <system_error>

namespace pixola::disk {

namespace {

namespace fs = std::filesystem;

// Compares byte by byte through tolower, so which letters fold depends on the C locale. The
// unsigned char casts are needed because tolower is undefined for negative values other than EOF,
// which a plain char above 127 can be.
bool same_name(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The entry of dir named `part` in any case, or `part` itself. The folder
// is read in its own order, its names compared where they lie.
fs::path match_part(const fs::path& dir, const std::string& part)
{
    std::error_code ec;
    fs::path exact = dir / part;
    // An exact match ends the search before the scan, so where both "Data" and "DATA" exist the
    // spelling given decides.
    if (part == "." || part == ".." || fs::exists(exact, ec)) {
        return exact;
    }
    // An empty dir means the current folder, and opendir needs "." for that.
    DIR* folder = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!folder) {
        return exact;
    }
    std::string found;
    while (const dirent* e = ::readdir(folder)) {
        // When several names differ only in case, the first one in the folder's own order wins.
        if (same_name(e->d_name, part)) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(folder);
    // With no match the part stays as written, so the name of a file yet to be created keeps its
    // spelling.
    return found.empty() ? exact : dir / found;
}

stamp local_stamp(std::time_t t)
{
    std::tm tm{};
    if (!::localtime_r(&t, &tm)) {
        // Beyond what the C library can break down: far past or far future.
        return t < 0 ? stamp{} : stamp{9999, 12, 31, 23, 59, 59};
    }
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool same_inode(const struct stat& a, const struct stat& b)
{
    // Inode numbers are unique only within one device, so both have to agree.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool name_first(const entry& a, const entry& b)
{
    // Plain byte order would put a name such as "!a" before ".", hence the rank ahead of the
    // comparison.
    const auto rank = [](const std::string& n) { return n == "." ? 0 : n == ".." ? 1 : 2; };
    const int ra = rank(a.name), rb = rank(b.name);
    return ra != rb ? ra < rb : a.name < b.name;
}

} // namespace

fs::path host_path(std::string_view dosname)
{
    std::string n(dosname);
    while (!n.empty() && n.back() == ' ') {
        n.pop_back();
    }
    // "C:\GAMES" becomes "\GAMES", while a bare "C:" leaves nothing and yields an empty path,
    // which entries reads as the current folder and change_folder refuses.
    if (n.size() >= 2 && std::isalpha(static_cast<unsigned char>(n[0])) && n[1] == ':') {
        n.erase(0, 2);
    }
    for (auto& c : n) {
        if (c == '\\') {
            c = '/';
        }
    }
    const fs::path root = (!n.empty() && n[0] == '/') ? fs::path("/") : fs::path();
    std::vector<std::string> parts;
    fs::path exact = root;
    for (std::size_t i = 0; i < n.size();) {
        // For the last part find returns npos, which min turns into the end of the string. Doubled
        // or trailing slashes give j == i and add no part.
        const auto j = std::min(n.find('/', i), n.size());
        if (j > i) {
            parts.push_back(n.substr(i, j - i));
            exact /= parts.back();
        }
        i = j + 1;
    }
    // A name that exists as written matches itself part by part: one
    // look-up instead of one for each part.
    std::error_code ec;
    if (parts.empty() || fs::exists(exact, ec)) {
        return exact;
    }
    fs::path out = root;
    for (const auto& part : parts) {
        // Each part is looked up inside the folder matched so far, so the order matters. With only
        // /Games on the disk, "\GAMES\new.dat" gives /Games/new.dat.
        out = match_part(out, part);
    }
    return out;
}

std::optional<std::string> current_folder()
{
    std::error_code ec;
    auto here = fs::current_path(ec);
    if (ec) {
        return std::nullopt;
    }
    return here.string();
}

bool change_folder(std::string_view dosname)
{
    const auto path = host_path(dosname);
    std::error_code ec;
    if (path.empty() || !fs::is_directory(path, ec)) {
        return false;
    }
    // The current folder belongs to the whole process, and every relative path from host_path
    // depends on it.
    fs::current_path(path, ec);
    return !ec;
}

std::optional<std::uint64_t> free_bytes()
{
    std::error_code ec;
    const auto space = fs::space(".", ec);
    if (ec) {
        return std::nullopt;
    }
    return space.available;
}

std::optional<std::vector<entry>> entries(std::string_view dosfolder,
                                          const std::function<bool(std::string_view)>& wanted)
{
    const auto path = host_path(dosfolder);
    const fs::path dir = path.empty() ? fs::path(".") : path;
    struct stat self {
    }, parent{};
    if (::stat(dir.c_str(), &self) != 0 || !S_ISDIR(self.st_mode)) {
        return std::nullopt;
    }
    // At the root ".." leads back to the same folder, so the two inodes agree.
    const bool root = ::stat((dir / "..").c_str(), &parent) == 0 && same_inode(self, parent);
    DIR* folder = ::opendir(dir.c_str());
    if (!folder) {
        return std::nullopt;
    }
    std::vector<entry> out;
    while (const dirent* e = ::readdir(folder)) {
        const std::string_view name = e->d_name;
        // The name is tested before stat, so refused entries cost no further call to the host.
        if ((root && (name == "." || name == "..")) || !wanted(name)) {
            continue;
        }
        struct stat st {};
        // stat follows links: a link to a folder is listed as a folder, and a broken link fails
        // here and is skipped.
        if (::stat((dir / e->d_name).c_str(), &st) != 0 || !(S_ISDIR(st.st_mode) || S_ISREG(st.st_mode))) {
            continue;
        }
        const bool isfolder = S_ISDIR(st.st_mode);
        out.push_back({std::string(name), isfolder, isfolder ? 0 : static_cast<std::uint64_t>(st.st_size),
                       local_stamp(st.st_mtim.tv_sec)});
    }
    ::closedir(folder);
    // readdir promises no order.
    std::sort(out.begin(), out.end(), name_first);
    return out;
}

} // namespace pixola::disk
