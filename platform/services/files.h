// Numbered file channels over the host's files. A file that cannot be opened,
// created or written throws fileerror, the run time's error report.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace pixola {

// What a file service throws when the host refuses: the message names the
// file and the reason. A program catches it where it can carry on.
struct fileerror : std::runtime_error {
    // The message as it is shown, the file's name and the reason apart.
    explicit fileerror(const std::string& what, std::string file = {}, std::string why = {})
        : std::runtime_error(what), name(std::move(file)), reason(std::move(why))
    {
    }
    std::string name;   // the file concerned as the program named it, when one is
    std::string reason; // what is wrong, briefly ("no such folder", "is a pipe"), when known
};

// What stands at a name, its symbolic links followed.
enum class filekind { missing, plain, folder, pipe, device, socket, brokenlink, linkloop };
filekind kindof(std::string_view name);
// What the kind says of a name that is not a plain file ("is a pipe");
// empty for a plain file and for none.
std::string kindtext(filekind kind);

// How fileopen opens a channel (below).
enum class filemode { output, binary };

// The lowest channel number not open, for fileopen.
int freechannel();
// Output creates or truncates a text file; binary opens for reading and
// writing at any position, creating the file when it does not exist. Only
// plain files are opened (a pipe, a device or a folder is refused, never
// waited on), and a link to nothing is not followed to create a file.
void fileopen(std::string_view name, filemode mode, int channel);
// Text lines end with carriage return and line feed.
void fileprint(int channel, std::string_view text, bool endline = true);
void fileprintnum(int channel, std::int32_t number, bool endline = true);
// The next n bytes (fewer at the end of the file).
std::string fileread(int n, int channel);
// Writes the bytes at the channel's position.
void filewrite(int channel, std::string_view bytes);
// Position 1 is the first byte.
void fileseek(int channel, std::int32_t position);
// The length in bytes; a file too long for the 32-bit figure reports the
// largest one (filebytes tells the true length).
std::int32_t filelength(int channel);
std::int64_t filebytes(int channel);
// A file made to replace a target, and the target, as host names found
// once when the file was made; name is the target as the caller gave it.
struct replacement {
    // The new file, its target, and the target as the caller named it.
    std::string file;
    std::string target;
    std::string name;
};
// Opens channel for output on a new, empty file beside target, made by this
// call alone: never through a link and never over another file, even one a
// different program planted there. A target that is a symbolic link is
// followed to the file it names (a bounded chain), which is the one
// replaced, beside itself, so the link stays. The file takes the target's
// permission bits when the target exists. A target that is not a plain file
// (a folder, a pipe, a device, a link to nothing) is refused before anything
// is made.
replacement filecreatereplacement(std::string_view target, int channel);
// The error of a replacement that did not reach the disk whole.
fileerror diskfull(const replacement& made);
// Renames the whole file over its target in one step.
void filereplace(const replacement& made);
// Removes the file when the replacement is given up (the channel closed).
void filediscard(const replacement& made);
// Closes the channel; a closed one is left alone.
void fileclose(int channel);
// Removes the file name (never a folder); throws fileerror when there is none.
void filedelete(std::string_view name);
// Renames from over to, replacing it in one step.
void filerename(std::string_view from, std::string_view to);
// Whether a file of that name is there.
bool fileexists(std::string_view name);

// Numbers in file records, little-endian: two bytes to a 16-bit value and
// back, four bytes to a 32-bit one.
std::int16_t bytes2int(std::string_view two);
std::string int2bytes(std::int16_t value);
std::int32_t bytes2long(std::string_view four);

} // namespace pixola
