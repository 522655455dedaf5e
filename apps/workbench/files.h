// The workbench's files: PCX pictures in and out, and the screen as PNG.
#pragma once

#include "apps/workbench/session.h"

#include <exception>
#include <optional>
#include <string>

namespace workbench {

// What is wrong with the file as a picture loadpcx would show, or nothing
// when it is one; its bytes in bytes.
std::optional<std::string> read_picture(const std::string& name, std::string& bytes);

// Shows the picture in name on an empty screen and makes it the session's
// picture, or says what is wrong and leaves the screen alone. A missing
// file is taken as a new picture of that name on an empty screen when
// adopt is set.
void load_picture(session& s, const std::string& name, bool adopt);
// Writes the picture to the session's file (asking for a name when it has
// none, or always with saveas); says so when it cannot and keeps the picture.
void save_picture(session& s, bool saveas);
// Asks for a name (the picture's own, as .png, to begin with) and writes the
// screen there as an indexed PNG with its palette.
void export_picture(session& s);
// What the bar says of a write to name that failed: "Cannot save NAME:
// reason".
std::string cannot_save(const std::string& name, const std::exception& e);
// The name with its extension (if any) replaced by ext.
std::string with_extension(const std::string& name, const std::string& ext);

} // namespace workbench
