// A directory read into an array of records, and printed on the console in
// the style of the operating system's own listing.
#pragma once

#include "pixola/core/types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pixola {

// One entry of a folder listing, as the directory tools keep and show it.
struct direntry {
    // Fixed-length text of namebytes characters: a file as 8 + "." + 3,
    // blank-padded parts; a folder or a name without a dot blank-padded
    // whole. A record dimensioned afresh holds zero bytes.
    static constexpr std::size_t namebytes = 12;
    std::string name = std::string(namebytes, '\0');
    // The entry's date and time of change: the year (1980 on), month 1..12,
    // day 1..31, hour 0..23 and minute 0..59.
    i16 year = 0;
    i16 month = 0;
    i16 day = 0;
    i16 hour = 0;
    i16 minute = 0;
    i16 twosecs = 0; // seconds / 2
    i16 attr = 0;    // attribute byte of the entry (16: a folder)
    // The length in bytes.
    std::int32_t size = 0;
};

// Reads the entries the pattern and attribute mask find (as findfirst takes
// them) into entries 0..count-1; entries is dimensioned afresh to indices
// 0..count, entry 0's name blanks when nothing was found. A zero byte is
// appended to the pattern when it does not end in one. At most 32,767
// entries are read; the array is never outgrown by a folder that gains
// entries while it is read. Sizes past the 32-bit figure read as its largest.
void readdir(std::string& pattern, const i16& attr, std::vector<direntry>& entries, i16& count);

// Prints the volume label of the path's drive, the path, one line per entry
// that readdir(path, attr AND 63) reads, the count with the free space and
// the total size; attr is left as attr AND 63. A figure too wide for its
// column is printed whole, the line growing.
void dirlist(std::string& path, i16& attr, std::vector<direntry>& entries, i16& count);

} // namespace pixola
