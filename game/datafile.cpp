#include "game/datafile.h"

#include <filesystem>
#include <system_error>

#ifndef SKYPLINK_DATADIR
#define SKYPLINK_DATADIR ""
#endif

namespace skyplink {

namespace fs = std::filesystem;

std::vector<std::string> picturecandidates()
{
    std::vector<std::string> places;
    std::error_code err;
    const fs::path exe = fs::read_symlink("/proc/self/exe", err);
    if (!err)
        places.push_back((exe.parent_path() / picturename).string());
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

} // namespace skyplink
