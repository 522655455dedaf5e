// The host's folders as the disk services of the machine see them: how a DOS
// name reaches a host path (the file channels use the same mapping), the
// current folder, free space and the entries of a folder. The device layer's
// drive and directory wrappers reach the host's file system only through
// these calls.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pixola::disk {

// The host path a DOS name stands for, relative to the current folder:
// backslashes become slashes, a drive letter and trailing blanks are
// dropped, a leading backslash starts at the host's root, and each part of
// the name matches an existing entry regardless of case.
std::filesystem::path host_path(std::string_view dosname);

// The current folder as an absolute host path ("/" at the root).
std::optional<std::string> current_folder();
// Makes the folder a DOS name stands for current; false when it cannot.
bool change_folder(std::string_view dosname);
// Bytes a program may still write in the current folder's file system.
std::optional<std::uint64_t> free_bytes();

// Local time of an entry's last change.
struct stamp {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

struct entry {
    std::string name;
    bool folder = false;
    std::uint64_t size = 0; // 0 for folders
    stamp changed;
};

// The files and folders in the folder a DOS name stands for whose names
// `wanted` accepts, in name order with "." and ".." first; the root has
// neither, as a DOS drive's root has not. Entries that are neither a file
// nor a folder (sockets, devices, broken links) are left out. Nothing when
// the name is no folder.
std::optional<std::vector<entry>> entries(std::string_view dosfolder,
                                          const std::function<bool(std::string_view)>& wanted);

} // namespace pixola::disk
