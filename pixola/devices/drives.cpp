// Drive and directory services. A search takes its matches from the host at
// findfirst and hands them out one by one; the record's state bytes hold a
// tag and the number of the search, whose state lives here.
#include "pixola/devices/drives.h"

#include "platform/services/folders.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace pixola {

namespace {

constexpr char current_letter = 'C';
constexpr std::size_t dir_bytes = 64;

struct search {
    std::vector<disk::entry> found;
    std::size_t next = 0;
};
// Keyed by search number, so the oldest search comes first.
std::map<std::uint64_t, search> searches;
std::uint64_t last_search = 0;

// State bytes: the tag, then the search number (0: nothing more to find).
constexpr std::array<char, 4> state_tag{'P', 'X', 's', 'r'};
constexpr std::size_t idat = findfield::state + state_tag.size();

void putle(finddata& record, std::size_t at, std::uint64_t value, std::size_t bytes)
{
    for (std::size_t i = 0; i < bytes; ++i) {
        record[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

std::optional<std::uint64_t> held_search(const finddata& record)
{
    if (record.size() != findbytes || !std::equal(state_tag.begin(), state_tag.end(), record.begin())) {
        return std::nullopt;
    }
    std::uint64_t id = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        id |= std::uint64_t{static_cast<unsigned char>(record[idat + i])} << (8 * i);
    }
    return id;
}

void hold_search(finddata& record, std::uint64_t id)
{
    std::fill_n(record.begin() + findfield::state, findfield::attr - findfield::state, '\0');
    std::copy(state_tag.begin(), state_tag.end(), record.begin());
    putle(record, idat, id, 8);
}

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// A drive given in front of a name ("D:...") other than the current one.
bool other_drive(std::string_view name)
{
    return name.size() >= 2 && name[1] == ':' && upper(name[0]) != current_letter;
}

std::string_view until_zero(std::string_view s) { return s.substr(0, s.find('\0')); }

// Whether the name field holds the name whole in the 8 + 1 + 3 form, and the
// file channels reach the entry by it (they drop trailing blanks, take a
// backslash as a separator and a colon as a drive).
bool fits_field(std::string_view name)
{
    if (name == "." || name == "..") {
        return true;
    }
    if (name.empty() || name.back() == ' ' || name.find_first_of("\\:") != std::string_view::npos) {
        return false;
    }
    const auto dot = name.find('.');
    if (dot == std::string_view::npos) {
        return name.size() <= 8;
    }
    return dot <= 8 && name.find('.', dot + 1) == std::string_view::npos && name.size() - dot - 1 <= 3;
}

bool hidden(std::string_view name) { return !name.empty() && name[0] == '.' && name != "." && name != ".."; }

// The 11-character form a name is matched in: 8 for the name and 3 for the
// extension, blank-padded, in capitals. In a pattern a * turns the rest of
// its part into ?, and ? matches any character, the padding blank included.
using form = std::array<char, 11>;

form form_of(std::string_view name, bool pattern)
{
    form out;
    out.fill(' ');
    if (name == "." || name == "..") {
        std::copy(name.begin(), name.end(), out.begin());
        return out;
    }
    const auto part = [&](std::string_view text, std::size_t at, std::size_t width) {
        for (std::size_t i = 0; i < text.size() && i < width; ++i) {
            if (pattern && text[i] == '*') {
                std::fill(out.begin() + static_cast<std::ptrdiff_t>(at + i),
                          out.begin() + static_cast<std::ptrdiff_t>(at + width), '?');
                return;
            }
            out[at + i] = upper(text[i]);
        }
    };
    const auto dot = name.find('.');
    part(name.substr(0, dot), 0, 8);
    if (dot != std::string_view::npos) {
        part(name.substr(dot + 1), 8, 3);
    }
    return out;
}

bool matches(const form& pattern, const form& name)
{
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '?' && pattern[i] != name[i]) {
            return false;
        }
    }
    return true;
}

// DOS dates run from 1980 to 2107; a stamp outside is held at the nearer end.
disk::stamp dos_stamp(const disk::stamp& s)
{
    if (s.year < 1980) {
        return {1980, 1, 1, 0, 0, 0};
    }
    if (s.year > 2107) {
        return {2107, 12, 31, 23, 59, 58};
    }
    return s;
}

void fill(finddata& record, const disk::entry& e)
{
    const auto s = dos_stamp(e.changed);
    const int attr = (e.folder ? attrfolder : 0) | (hidden(e.name) ? attrhidden : 0);
    record[findfield::attr] = static_cast<char>(attr);
    putle(record, findfield::time,
          static_cast<unsigned>(s.hour << 11 | s.minute << 5 | std::min(s.second, 59) / 2), 2);
    putle(record, findfield::date, static_cast<unsigned>((s.year - 1980) << 9 | s.month << 5 | s.day), 2);
    putle(record, findfield::size, std::min<std::uint64_t>(e.size, std::numeric_limits<std::uint32_t>::max()),
          4);
    std::fill_n(record.begin() + findfield::name, findfield::namebytes, '\0');
    std::copy(e.name.begin(), e.name.end(), record.begin() + findfield::name);
}

} // namespace

i16 getdrive() { return current_letter; }

i16 setdrive(i16 letter) { return (letter & 0xFF) == current_letter ? 0 : -1; }

std::int32_t freespace()
{
    const auto bytes = disk::free_bytes();
    if (!bytes) {
        return -1;
    }
    return static_cast<std::int32_t>(
        std::min<std::uint64_t>(*bytes, std::numeric_limits<std::int32_t>::max()));
}

i16 getdir(i16 letter, std::span<char> buffer)
{
    const int drive = letter & 0xFF;
    if (drive >= 'A' && drive <= 'Z' && drive != current_letter) {
        return -1;
    }
    const auto here = disk::current_folder();
    if (!here || here->find('\\') != std::string::npos) {
        return -1;
    }
    std::string path = here->substr(std::min(here->find_first_not_of('/'), here->size()));
    std::replace(path.begin(), path.end(), '/', '\\');
    if (path.size() + 1 > std::min(buffer.size(), dir_bytes)) {
        return -1;
    }
    std::copy(path.begin(), path.end(), buffer.begin());
    buffer[path.size()] = '\0';
    return 0;
}

i16 changedir(std::string_view path)
{
    path = until_zero(path);
    return !other_drive(path) && disk::change_folder(path) ? 0 : -1;
}

i16 findfirst(i16 attributes, std::string_view pattern, finddata& record)
{
    if (record.size() != findbytes) {
        return findbadrecord;
    }
    findend(record);
    pattern = until_zero(pattern);
    if (other_drive(pattern)) {
        return findnopath;
    }
    const int mask = attributes & 0xFF;
    if (mask == attrlabel) {
        return findnomore;
    }
    const auto cut = pattern.find_last_of("\\/:");
    const auto folder = cut == std::string_view::npos ? std::string_view() : pattern.substr(0, cut + 1);
    const auto wanted = form_of(pattern.substr(folder.size()), true);
    auto found = disk::entries(folder, [&](std::string_view name) {
        return fits_field(name) && (!hidden(name) || (mask & attrhidden)) &&
               matches(wanted, form_of(name, false));
    });
    if (!found) {
        return findnopath;
    }
    if (!(mask & attrfolder)) {
        std::erase_if(*found, [](const disk::entry& e) { return e.folder; });
    }
    if (found->empty()) {
        return findnomore;
    }
    fill(record, found->front());
    if (found->size() == 1) {
        hold_search(record, 0);
        return 0;
    }
    hold_search(record, ++last_search);
    searches.emplace(last_search, search{std::move(*found), 1});
    while (searches.size() > findlive) {
        searches.erase(searches.begin());
    }
    return 0;
}

i16 findnext(finddata& record)
{
    if (record.size() != findbytes) {
        return findbadrecord;
    }
    const auto id = held_search(record);
    const auto it = id ? searches.find(*id) : searches.end();
    if (it == searches.end()) {
        return findnomore;
    }
    auto& s = it->second;
    fill(record, s.found[s.next++]);
    if (s.next == s.found.size()) {
        searches.erase(it);
    }
    return 0;
}

void findend(finddata& record)
{
    if (const auto id = held_search(record)) {
        searches.erase(*id);
    }
}

std::size_t searchesopen() { return searches.size(); }

} // namespace pixola
