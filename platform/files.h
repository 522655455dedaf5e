// Numbered file channels over the host's files. A file that cannot be opened,
// created or written throws fileerror, the run time's error report.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pixola {

struct fileerror : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class filemode { output, binary };

int freechannel();
// Output creates or truncates a text file; binary opens for reading and
// writing at any position, creating the file when it does not exist.
void fileopen(std::string_view name, filemode mode, int channel);
// Text lines end with carriage return and line feed.
void fileprint(int channel, std::string_view text, bool endline = true);
void fileprintnum(int channel, std::int32_t number, bool endline = true);
// The next n bytes (fewer at the end of the file).
std::string fileread(int n, int channel);
void filewrite(int channel, std::string_view bytes);
// Position 1 is the first byte.
void fileseek(int channel, std::int32_t position);
// The length in bytes; a file too long for the 32-bit figure reports the
// largest one (filebytes tells the true length).
std::int32_t filelength(int channel);
std::int64_t filebytes(int channel);
// A file made to replace a target, and the target, as host names found
// once when the file was made.
struct replacement {
    std::string file;
    std::string target;
};
// Opens channel for output on a new, empty file beside target, made by this
// call alone: never through a link and never over another file, even one a
// different program planted there. The file takes the target's permission
// bits when the target exists.
replacement filecreatereplacement(std::string_view target, int channel);
// Renames the whole file over its target in one step.
void filereplace(const replacement& made);
// Removes the file when the replacement is given up (the channel closed).
void filediscard(const replacement& made);
void fileclose(int channel);
void filedelete(std::string_view name);
// Renames from over to, replacing it in one step.
void filerename(std::string_view from, std::string_view to);
bool fileexists(std::string_view name);

std::int16_t bytes2int(std::string_view two);
std::string int2bytes(std::int16_t value);
std::int32_t bytes2long(std::string_view four);

} // namespace pixola
