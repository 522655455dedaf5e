// Drive and directory services over the host's folders. The host has no
// drive letters: C is the current drive and the only valid one, its root the
// host's root, its current directory the host's current folder. Names are
// DOS names, mapped onto host paths as the file channels map them.
#pragma once

#include "pixola/core/types.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pixola {

// The 43-byte record a directory search fills, owned by the caller. Only a
// string of exactly findbytes bytes is a record; a search leaves anything
// else alone and fails.
using finddata = std::string;
constexpr std::size_t findbytes = 43;

// Where the fields lie in a record; 16- and 32-bit values are little-endian.
namespace findfield {
constexpr std::size_t state = 0; // 21 bytes the search keeps between calls
constexpr std::size_t attr = 21; // attribute bits of the entry
constexpr std::size_t time = 22; // hour << 11 | minute << 5 | seconds / 2
constexpr std::size_t date = 24; // (year - 1980) << 9 | month << 5 | day
constexpr std::size_t size = 26; // bytes, unsigned 32-bit
constexpr std::size_t name = 30; // name, dot, extension, then zero bytes
// The name field's length in bytes.
constexpr std::size_t namebytes = 13;
} // namespace findfield

// Attribute bits of entries and search masks. Names starting with a dot
// (other than "." and "..") are hidden; the host has no volume labels and no
// system files.
constexpr i16 attrhidden = 2;
constexpr i16 attrsystem = 4;
constexpr i16 attrlabel = 8;
constexpr i16 attrfolder = 16;

// Search results other than 0.
constexpr i16 findnopath = 3;    // no such folder, or a drive other than C
constexpr i16 findbadrecord = 9; // the record is not findbytes long
constexpr i16 findnomore = 18;   // nothing (more) matches

// 67: the letter of the current drive, C.
i16 getdrive();
// 0 when the drive named by the low byte of letter is now current (only C
// is a drive), -1 otherwise; the current drive never changes.
i16 setdrive(i16 letter);
// Free bytes of the current drive, clamped to the largest 32-bit figure; -1
// when it cannot be asked.
std::int32_t freespace();
// The current directory of the drive named by the low byte of letter (any
// value outside A..Z is the current drive) in DOS form, without drive or
// leading backslash, zero-terminated: "" at the root. 0 on success; -1 when
// the drive is not valid or the path and its zero byte do not fit in the
// buffer (64 bytes at most are used), the buffer then left as it was.
i16 getdir(i16 letter, std::span<char> buffer);
// Makes the folder named by path (up to its first zero byte) current: 0, or
// -1 when it cannot.
i16 changedir(std::string_view path);

// Starts a search for the entries that the pattern (up to its first zero
// byte: an optional drive, folder and DOS name with * and ?) names and the
// mask admits: files always, hidden entries with attrhidden, folders with
// attrfolder; a mask of attrlabel alone asks for the volume label, which the
// host never has. Only names of the 8 + 1 + 3 form that open through the
// file channels are found. Fills the record with the first entry and
// returns 0, or returns an error and leaves the record's fields as they were.
// Any search the record held before is ended first.
i16 findfirst(i16 attributes, std::string_view pattern, finddata& record);
// Fills the record with the next entry of its search: 0, or findnomore once
// the search is over (its state then released).
i16 findnext(finddata& record);
// Ends the record's search early, releasing its state; harmless on a record
// whose search is over or that never held one.
void findend(finddata& record);
// How many searches hold state now. A search's state is kept until its last
// entry is handed out, its record starts a new one or is ended, or (a record
// abandoned mid-search) until more than findlive newer searches are open.
std::size_t searchesopen();
// How many newer searches an abandoned one's state outlives.
constexpr std::size_t findlive = 64;

} // namespace pixola
