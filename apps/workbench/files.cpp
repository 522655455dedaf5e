#include "apps/workbench/files.h"

#include "pixola/routines/pcx.h"
#include "platform/services/files.h"
#include "platform/services/runtime.h"

#include <exception>

namespace workbench {

namespace {

using namespace pixola;

constexpr std::size_t largest = 16 << 20; // far beyond any picture of this screen

// Reads two bytes, low one first, as a signed number: 63 and 1 give 63 + 256 = 319, while 255 and
// 255 give -1.
int field(const std::string& b, std::size_t at)
{
    const auto lo = static_cast<unsigned char>(b[at]), hi = static_cast<unsigned char>(b[at + 1]);
    return static_cast<std::int16_t>(lo | (hi << 8));
}

// The checks loadpcx makes before it shows a picture.
bool is_picture(const std::string& b)
{
    const std::size_t n = b.size();
    if (n <= pcxheaderbytes + pcxpaletteblock || b.substr(0, 4) != std::string{10, 5, 1, 8} || b[65] != 1 ||
        b[n - pcxpaletteblock] != 12) {
        return false;
    }
    return field(b, 8) - field(b, 4) + 1 >= 1 && field(b, 10) - field(b, 6) + 1 >= 1 && field(b, 66) >= 1;
}

// Writes bytes to a new file of its own beside name, which replaces name
// once it is whole, as savepcx writes its pictures.
void write_atomic(const std::string& name, const std::string& bytes)
{
    const int ch = freechannel();
    const replacement made = filecreatereplacement(name, ch);
    try {
        filewrite(ch, bytes);
        const bool whole = filebytes(ch) == static_cast<std::int64_t>(bytes.size());
        fileclose(ch);
        if (!whole) {
            throw diskfull(made);
        }
        filereplace(made);
    } catch (...) {
        fileclose(ch);
        filediscard(made);
        throw;
    }
}

// Whether name may be written: a file there other than the picture's own is
// replaced only when the user says so.
bool may_replace(session& s, const std::string& name)
{
    return name == s.name || !fileexists(name) || s.strip.confirm("Replace " + name + "? (Y/N)");
}

// "Cannot DO NAME: reason", the reason kept whole on the bar's 39 columns:
// a long name gives way from its start.
std::string cannot(const std::string& what, const std::string& name, const std::string& why)
{
    constexpr std::size_t room = 39;
    const std::size_t fixed = ("Cannot " + what + " : " + why).size();
    std::string shown = name;
    if (fixed + shown.size() > room && fixed + 4 < room) {
        shown = "..." + shown.substr(shown.size() - (room - fixed - 3));
    }
    return "Cannot " + what + " " + shown + ": " + why;
}

} // namespace

std::string cannot_save(const std::string& name, const std::exception& e)
{
    const auto* f = dynamic_cast<const fileerror*>(&e);
    return cannot("save", name, f && !f->reason.empty() ? f->reason : e.what());
}

std::string with_extension(const std::string& name, const std::string& ext)
{
    const auto slash = name.find_last_of('/');
    const auto dot = name.find_last_of('.');
    const bool hasext = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasext ? name.substr(0, dot) : name) + ext;
}

std::optional<std::string> read_picture(const std::string& name, std::string& bytes)
{
    try {
        if (const filekind k = kindof(name); k != filekind::plain) {
            return k == filekind::missing ? "Cannot find " + name : cannot("open", name, kindtext(k));
        }
        const int ch = freechannel();
        fileopen(name, filemode::binary, ch);
        const auto n = filelength(ch);
        bytes = n > 0 && static_cast<std::size_t>(n) <= largest ? fileread(n, ch) : std::string();
        fileclose(ch);
    } catch (const fileerror&) {
        return "Cannot read " + name;
    }
    if (!is_picture(bytes)) {
        return "Not a PCX picture: " + name;
    }
    return std::nullopt;
}

void load_picture(session& s, const std::string& name, bool adopt)
{
    std::string bytes;
    if (adopt && kindof(name) == filekind::missing) { // a broken link is said, not taken
        s.name = name;
        s.strip.message("New picture " + name);
        return;
    }
    if (const auto wrong = read_picture(name, bytes)) {
        s.strip.message(*wrong);
        return;
    }
    s.strip.hide();
    clearscreen();
    loadpcxbytes({reinterpret_cast<const u8*>(bytes.data()), bytes.size()});
    s.name = name;
    s.past.reset(take_picture());
    s.strip.message("Loaded " + name);
}

void save_picture(session& s, bool saveas)
{
    std::string name = s.name;
    if (saveas || name.empty()) {
        const auto asked = s.strip.ask("Save as:", name.empty() ? "picture.pcx" : name);
        if (!asked || asked->empty()) {
            return;
        }
        name = *asked;
        if (!may_replace(s, name)) {
            return;
        }
    }
    s.strip.hide();
    try {
        savepcx(name);
        s.name = name;
        s.past.mark_saved();
        s.strip.message("Saved " + name);
    } catch (const std::exception& e) {
        show_picture(s.past.current()); // a failed save may leave a row shown inverted
        s.strip.message(cannot_save(name, e));
    }
}

void export_picture(session& s)
{
    const auto asked = s.strip.ask("PNG:", with_extension(s.name.empty() ? "picture" : s.name, ".png"));
    if (!asked || asked->empty() || !may_replace(s, *asked)) {
        return;
    }
    s.strip.hide();
    try {
        write_atomic(*asked, screenpng());
        s.strip.message("Exported " + *asked);
    } catch (const fileerror& e) {
        s.strip.message(cannot_save(*asked, e));
    } catch (const std::exception&) { // the encoder's, or a build without one
        s.strip.message("Cannot make a PNG: Ctrl+S saves PCX");
    }
}

} // namespace workbench
