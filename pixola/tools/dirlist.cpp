// Directory listing over the directory search of the device layer.
#include "pixola/tools/dirlist.h"

#include "pixola/devices/drives.h"
#include "platform/services/runtime.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string_view>

namespace pixola {

namespace {

constexpr i16 most_entries = 32767;
constexpr auto longest = std::numeric_limits<std::int32_t>::max();

finddata blank_record() { return finddata(findbytes, ' '); }

// Reads a little-endian number of at most 4 bytes: 34 12 in hexadecimal gives 1234. The cast to
// unsigned char keeps bytes from 128 up from spreading their sign over the higher bits.
std::uint32_t field(const finddata& record, std::size_t at, std::size_t bytes)
{
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
        v |= std::uint32_t{static_cast<unsigned char>(record[at + i])} << (8 * i);
    }
    return v;
}

// The name field up to its first zero byte, never past the field.
std::string_view field_name(const finddata& record)
{
    const std::string_view name(record.data() + findfield::name, findfield::namebytes);
    return name.substr(0, name.find('\0'));
}

std::string padded(std::string_view text, std::size_t width)
{
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string entry_name(std::string_view name, bool folder)
{
    const auto dot = name.find('.');
    if (folder || dot == std::string_view::npos) {
        return padded(name, direntry::namebytes);
    }
    return padded(name.substr(0, dot), 8) + "." + padded(name.substr(dot + 1), 3);
}

direntry decode(const finddata& record)
{
    const auto t = field(record, findfield::time, 2);
    const auto d = field(record, findfield::date, 2);
    direntry e;
    e.attr = static_cast<i16>(field(record, findfield::attr, 1));
    e.hour = static_cast<i16>(t >> 11);
    e.minute = static_cast<i16>(t >> 5 & 63);
    e.twosecs = static_cast<i16>(t & 31);
    e.month = static_cast<i16>(d >> 5 & 15);
    e.day = static_cast<i16>(d & 31);
    e.year = static_cast<i16>(1980 + (d >> 9));
    e.size = static_cast<std::int32_t>(std::min<std::uint32_t>(field(record, findfield::size, 4), longest));
    e.name = entry_name(field_name(record), (e.attr & attrfolder) != 0);
    return e;
}

// The text right-aligned in width characters. Only blanks are given up when
// it is wider: a figure too long for its column is printed whole.
std::string right_align(std::string_view text, std::size_t width)
{
    if (text.size() <= width) {
        return std::string(width - text.size(), ' ') + std::string(text);
    }
    const auto digits = std::min(text.find_first_not_of(' '), text.size() - width);
    return std::string(text.substr(digits));
}

std::string two_digits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

std::string entry_line(const direntry& e)
{
    const int hour12 = e.hour == 0 ? 12 : e.hour > 12 ? e.hour - 12 : e.hour;
    std::string line = padded(e.name, direntry::namebytes) + " ";
    line += (e.attr & attrfolder) ? std::string("<DIR>    ") : right_align(numtext(e.size), 8) + " ";
    line += right_align(numtext(e.month), 2) + "-" + two_digits(e.day) + "-" + two_digits(e.year % 100) + " ";
    line += right_align(numtext(hour12), 2) + ":" + two_digits(e.minute) + (e.hour < 12 ? "a" : "p");
    return line;
}

// The volume label from a label search's record: characters 1 to 8 and 10 to
// 12 of the name, blanks from its zero byte on.
std::string label(const finddata& record)
{
    const auto name = padded(field_name(record), findfield::namebytes);
    return name.substr(0, 8) + name.substr(9, 3);
}

} // namespace

void readdir(std::string& pattern, const i16& attr, std::vector<direntry>& entries, i16& count)
{
    if (pattern.empty() || pattern.back() != '\0') {
        pattern += '\0';
    }
    auto record = blank_record();
    i16 found = 0;
    for (auto r = findfirst(attr, pattern, record); r == 0 && found < most_entries; r = findnext(record)) {
        ++found;
    }
    findend(record);
    entries.assign(static_cast<std::size_t>(found) + 1, direntry{});
    entries[0].name = padded("", direntry::namebytes);
    // The folder may have changed in between: no more than the first pass found.
    record = blank_record();
    i16 read = 0;
    for (auto r = findfirst(attr, pattern, record); r == 0 && read < found; r = findnext(record)) {
        entries[static_cast<std::size_t>(read++)] = decode(record);
    }
    findend(record);
    count = read;
}

void dirlist(std::string& path, i16& attr, std::vector<direntry>& entries, i16& count)
{
    attr = static_cast<i16>(attr & 63);
    // The drive the path names ("C:..."), else the current one: a path's
    // first character is a drive letter only when a colon follows it.
    const bool named =
        path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
    const std::string drive(1, named ? path[0] : static_cast<char>(getdrive()));
    auto record = blank_record();
    findfirst(attrlabel, drive + ":\\*.*", record);
    findend(record);
    printtext(" Volume in drive " + drive + " is '" + label(record) + "'");
    printtext(" Directory of " + path.substr(0, path.find('\0')));
    printtext("");
    readdir(path, attr, entries, count);
    std::int64_t total = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        printtext(entry_line(entries[i]));
        total += entries[i].size;
    }
    printtext(right_align(numtext(count), 9) + " File(s)" + right_align(numtext(freespace()), 10) +
              " bytes free");
    printusing("                  ######### bytes used",
               {static_cast<std::int32_t>(std::min<std::int64_t>(total, longest))});
    printtext("");
}

} // namespace pixola
