// The channels keep no rename, so the names are turned into host paths here
// the way the channels turn them: blanks at the end and a drive letter
// dropped, backslashes as slashes, each part matching an existing entry in
// any case.
#include "pixola/routines/replacefile.h"

#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

namespace pixola {
namespace {

namespace fs = std::filesystem;

bool samename(const std::string& a, const std::string& b)
{
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

fs::path matchpart(const fs::path& dir, const std::string& part)
{
    std::error_code ec;
    if (part == "." || part == ".." || fs::exists(dir / part, ec)) {
        return dir / part;
    }
    for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (samename(it->path().filename().string(), part)) {
            return dir / it->path().filename();
        }
    }
    return dir / part;
}

fs::path hostpath(std::string_view dosname)
{
    std::string n(dosname);
    while (!n.empty() && n.back() == ' ') {
        n.pop_back();
    }
    if (n.size() >= 2 && std::isalpha(static_cast<unsigned char>(n[0])) && n[1] == ':') {
        n.erase(0, 2);
    }
    std::ranges::replace(n, '\\', '/');
    fs::path out = n.starts_with('/') ? fs::path("/") : fs::path();
    for (std::size_t i = 0; i < n.size();) {
        const std::size_t j = std::min(n.find('/', i), n.size());
        if (j > i) {
            out = matchpart(out, n.substr(i, j - i));
        }
        i = j + 1;
    }
    return out;
}

} // namespace

void replacefile(std::string_view from, std::string_view to)
{
    std::error_code ec;
    fs::rename(hostpath(from), hostpath(to), ec);
    if (ec) {
        throw fileerror("Cannot rename " + std::string(from) + " to " + std::string(to));
    }
}

} // namespace pixola
