#include "game/datafile.h"

#include "pixola/core/types.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#ifndef SKYPLINK_DATADIR
#define SKYPLINK_DATADIR ""
#define SKYPLINK_DATAFROMBIN ""
#endif

namespace skyplink {

namespace fs = std::filesystem;

std::vector<std::string> picturecandidates()
{
    std::vector<std::string> places;
    std::error_code err;
    const fs::path exe = fs::read_symlink("/proc/self/exe", err);
    if (!err) {
        places.push_back((exe.parent_path() / picturename).string());
        // An install moved to another prefix keeps its folders where they were
        // relative to each other.
        const std::string frombin = SKYPLINK_DATAFROMBIN;
        if (!frombin.empty())
            places.push_back((exe.parent_path() / frombin / picturename).lexically_normal().string());
    }
    const std::string datadir = SKYPLINK_DATADIR;
    if (!datadir.empty())
        places.push_back((fs::path(datadir) / picturename).string());
    places.emplace_back(picturename);
    return places;
}

std::string findpicture()
{
    for (const std::string& place : picturecandidates()) {
        std::error_code err;
        if (fs::is_regular_file(place, err))
            return place;
    }
    return "";
}

bool pictureaccepted(const std::string& place)
{
    // Read only: a check must neither create nor change the file.
    std::ifstream in(place, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const auto end = static_cast<std::streamoff>(in.tellg());
    std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(end, 0)), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::size_t n = in ? bytes.size() : 0;
    if (n <= 897 || bytes.compare(0, 4, "\x0a\x05\x01\x08") != 0 || bytes[65] != 1 || bytes[n - 769] != 12)
        return false;
    const auto field = [&](std::size_t at) {
        const auto lo = static_cast<unsigned char>(bytes[at]);
        const auto hi = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<pixola::i16>(lo | hi << 8);
    };
    // The loader draws nothing of a picture without a column, a row or a scan line.
    return field(8) - field(4) + 1 >= 1 && field(10) - field(6) + 1 >= 1 && field(66) >= 1;
}

} // namespace skyplink
