#include "game/datafile.h"

#include "pixola/core/types.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <system_error>

#ifndef SKYPLINK_DATADIR
#define SKYPLINK_DATADIR ""
#define SKYPLINK_DATAFROMBIN ""
#endif

namespace skyplink {

namespace fs = std::filesystem;

std::vector<std::string> picture_candidates()
{
    std::vector<std::string> places;
    std::error_code err;
    const fs::path exe = fs::read_symlink("/proc/self/exe", err);
    if (!err) {
        places.push_back((exe.parent_path() / picture_name).string());
        // An install moved to another prefix keeps its folders where they were
        // relative to each other.
        const std::string frombin = SKYPLINK_DATAFROMBIN;
        if (!frombin.empty()) {
            places.push_back((exe.parent_path() / frombin / picture_name).lexically_normal().string());
        }
    }
    const std::string datadir = SKYPLINK_DATADIR;
    if (!datadir.empty()) {
        places.push_back((fs::path(datadir) / picture_name).string());
    }
    places.emplace_back(picture_name);
    return places;
}

std::string find_picture()
{
    for (const std::string& place : picture_candidates()) {
        std::error_code err;
        if (fs::is_regular_file(place, err)) {
            return place;
        }
    }
    return "";
}

bool picture_accepted(const std::string& place)
{
    // Read only, and only what the check needs (the header and the palette
    // marker 769 bytes from the end): a check must neither create nor change
    // the file, nor hold a huge one in memory.
    constexpr std::streamoff headerbytes = 128, fromend = 769;
    std::ifstream in(place, std::ios::binary | std::ios::ate);
    if (!in) {
        return false;
    }
    const auto n = static_cast<std::streamoff>(in.tellg());
    // The loader takes no file larger than its channels can seek in.
    if (n <= 897 || n > INT32_MAX) {
        return false;
    }
    std::string header(headerbytes, '\0');
    char marker = 0;
    in.seekg(0);
    in.read(header.data(), headerbytes);
    in.seekg(n - fromend);
    in.get(marker);
    if (!in || header.compare(0, 4, "\x0a\x05\x01\x08") != 0 || header[65] != 1 || marker != 12) {
        return false;
    }
    const auto field = [&](std::size_t at) {
        const auto lo = static_cast<unsigned char>(header[at]);
        const auto hi = static_cast<unsigned char>(header[at + 1]);
        return static_cast<pixola::i16>(lo | hi << 8);
    };
    // The loader draws nothing of a picture without a column, a row or a scan line.
    return field(8) - field(4) + 1 >= 1 && field(10) - field(6) + 1 >= 1 && field(66) >= 1;
}

} // namespace skyplink
