// Files with the sizes and change times a folder test needs.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>

namespace pixola::test {

// Sets the file's change time to the local time given, as the host stores it.
inline void stamp_file(const std::filesystem::path& p, int year, int month, int day, int hour, int minute,
                       int second = 0)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    const timespec t{std::mktime(&tm), 0};
    const timespec both[2] = {t, t};
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), both, 0), 0) << p;
}

// A file of size bytes, sparse past its first byte.
inline void makefile(const std::filesystem::path& p, std::uintmax_t size)
{
    std::ofstream(p, std::ios::binary).put('x');
    std::filesystem::resize_file(p, size);
}

} // namespace pixola::test
