// The block cursor and the line editor. The field is reprinted whole after
// every change; it is short and the console draws it in place.
#include "pixola/tools/lineedit.h"

#include "pixola/core/gfxstate.h"
#include "pixola/devices/mouse.h"
#include "pixola/routines/rectangle.h"
#include "platform/services/keycodes.h"
#include "platform/services/runtime.h"
#include "platform/services/sound.h"

#include <cstddef>

namespace pixola {
namespace {

// Lets keys edit a fixed-length string in place on the console until one of them ends the session.
// The loop in editline waits in cellkey, which marks the cursor's cell by exclusive-or for the
// length of the wait, then hands the key to act, which either works on the field and reprints it
// or returns a nonzero exitcode. The field refers to the caller's own string, so edits land there
// at once and a cancel does not undo them.
constexpr i16 xor_mode = 3;
constexpr int cursor_colour = 7;
constexpr unsigned char first_printable = ' ';
constexpr unsigned char last_printable = 'z';

// Exclusive-ors the cell with the cursor colour; a second call restores it.
void mark_cell(i16 row, i16 col, i16 w, i16 h)
{
    i16 x0 = static_cast<i16>((col - 1) * w);
    i16 y0 = static_cast<i16>((row - 1) * h);
    i16 x1 = static_cast<i16>(x0 + w - 1);
    i16 y1 = static_cast<i16>(y0 + h - 1);
    rectangle(x0, y0, x1, y1, cursor_colour, cursor_colour, stylefilled);
}

void error_tone() { tone(100, 2); }

bool printable(const std::string& key)
{
    if (key.size() != 1) {
        return false;
    }
    // Unsigned, so that bytes from 128 up compare as large values and fail the upper bound instead
    // of turning negative.
    const auto c = static_cast<unsigned char>(key[0]);
    return c >= first_printable && c <= last_printable;
}

// The field being edited; p is the cursor's place in it, 1..length.
struct field {
    i16 row, col;
    std::string& text;
    std::size_t p = 1;
    bool insert = false;

    std::size_t length() const { return text.size(); }

    void show()
    {
        // Overwriting in the last place leaves p at length + 1; it is pulled back here before the
        // cursor is placed. The text must not be empty, or p would become 0 and p - 1 would wrap.
        if (p > length()) {
            p = length();
        }
        textpos(row, col);
        printcells(text);
        textpos(row, cursorcol());
    }

    i16 cursorcol() const { return static_cast<i16>(col + static_cast<i16>(p) - 1); }

    void type(char c)
    {
        // Insertion drops the last character to keep the length: "abcd" with p = 2 and 'x' becomes
        // "axbc", p = 3.
        if (insert) {
            text.insert(p - 1, 1, c);
            text.pop_back();
            if (p < length()) {
                ++p;
            }
        } else {
            // Typing on in the last place keeps replacing the last character.
            text[p - 1] = c;
            ++p;
        }
        show();
    }

    void back()
    {
        if (p == 1) {
            error_tone();
            return;
        }
        --p;
        show();
    }

    void forward()
    {
        if (p >= length()) {
            error_tone();
            return;
        }
        ++p;
        show();
    }

    void blank_rest()
    {
        text.replace(p - 1, std::string::npos, length() - p + 1, ' ');
        show();
    }

    void drop_left()
    {
        // The blanks added at the end make up for what was erased: "abcde" with p = 3 becomes "cde
        // ".
        text.erase(0, p - 1);
        text.append(p - 1, ' ');
        p = 1;
        show();
    }

    void erase()
    {
        if (p >= length()) {
            text.back() = ' ';
            p = length();
        } else {
            text.erase(p - 1, 1);
            text.push_back(' ');
        }
        show();
    }
};

// Acts on one key; the exitcode it ends the editing with, or 0.
i16 act(field& f, const std::string& key)
{
    namespace scan = keys::scan;
    if (printable(key)) {
        f.type(key[0]);
    } else if (keys::is_extended(key, scan::left) || keys::is(key, keys::backspace) ||
               keys::is(key, keys::ctrl('s'))) {
        f.back();
    } else if (keys::is_extended(key, scan::right) || keys::is(key, keys::ctrl('d'))) {
        f.forward();
    } else if (keys::is_extended(key, scan::ctrl_right)) {
        f.blank_rest();
    } else if (keys::is_extended(key, scan::ctrl_left)) {
        f.drop_left();
    } else if (keys::is_extended(key, scan::ins)) {
        f.insert = !f.insert;
        f.show();
    } else if (keys::is_extended(key, scan::del)) {
        f.erase();
    } else if (keys::is_extended(key, scan::pgdn) || keys::is(key, keys::enter)) {
        return editdone;
    } else if (keys::is_extended(key, scan::pgup)) {
        return editback;
    } else if (keys::is(key, keys::esc)) {
        return editcancel;
    } else if (keys::is_extended(key, scan::ctrl_end)) {
        return editlast;
    } else {
        beep();
    }
    return 0;
}

} // namespace

std::string cellkey(i16 row, i16 col, i16 w, i16 h)
{
    const gfxguard kept;
    setwmode(xor_mode);
    mark_cell(row, col, w, h);
    std::string key;
    i16 buttons = 0, x = 0, y = 0;
    do {
        key = readkey();
        mousepos(buttons, x, y);
    } while (key.empty() && buttons <= 1);
    // A button seen in the same poll as a key wins, and that key is lost.
    if (buttons > 1) {
        key = std::string(1, keys::esc); // the right or the middle button
    }
    // Must run with the same cell and before kept goes out of scope, while exclusive-or is still
    // the write mode; otherwise the mark would stay.
    mark_cell(row, col, w, h);
    return key;
}

void editline(i16& exitcode, i16 row, i16 col, std::string& text)
{
    // Read before the first show, which moves the console cursor.
    const int keptrow = cursorrow(), keptcol = cursorcol();
    exitcode = 0;
    if (text.empty()) {
        beep();
        return;
    }
    field f{row, col, text};
    f.show();
    while (exitcode == 0) {
        // The column is worked out afresh for each key: col = 10 with p = 3 marks column 12.
        exitcode = act(f, cellkey(row, f.cursorcol(), 8, 8));
    }
    textpos(keptrow, keptcol);
}

} // namespace pixola
