// The editor keeps the cursor as a cell of the grid of the current cell
// size; a change of magnification moves the grid under the cursor's pixel.
#include "pixola/tools/textedit.h"

#include "pixola/core/font.h"
#include "pixola/devices/mouse.h"
#include "pixola/tools/lineedit.h"
#include "platform/services/keycodes.h"
#include "platform/services/machine.h"

#include <string>

namespace pixola {
namespace {

namespace scan = keys::scan;

constexpr int fonts = 7;
constexpr int mags = 8;

// The scan code of an extended key, else -1.
int scancode(const std::string& key)
{
    return key.size() == 2 && key[0] == '\0' ? static_cast<unsigned char>(key[1]) : -1;
}

bool within(int code, int first, int count) { return code >= first && code < first + count; }

struct editor {
    int font = 0, xm = 1, ym = 1;
    int cw = 8, ch = 8;
    int col = 1, row = 1;

    void select()
    {
        setfont(static_cast<i16>(font), static_cast<i16>(xm), static_cast<i16>(ym));
        cw = (font == 1 ? 4 : 8) * xm;
        ch = 8 * ym;
    }

    // Selects the new magnification; the cursor goes to the cell of the
    // new grid that holds its old cell's top-left pixel.
    void regrid()
    {
        const int px = (col - 1) * cw, py = (row - 1) * ch;
        select();
        col = px / cw + 1;
        row = py / ch + 1;
    }

    void wrap()
    {
        const int cols = machine::screenwidth / cw, rows = machine::screenheight / ch;
        if (col < 1) {
            col = cols;
            --row;
        }
        if (col > cols) {
            col = 1;
            ++row;
        }
        if (row < 1) {
            row = rows;
        }
        if (row > rows) {
            row = 1;
        }
    }

    void act(const std::string& key);
    void type();
};

void editor::act(const std::string& key)
{
    const int sc = scancode(key);
    if (sc == scan::left) {
        --col;
    } else if (sc == scan::right) {
        ++col;
    } else if (sc == scan::down) {
        ++row;
    } else if (sc == scan::up) {
        --row;
    } else if (keys::is(key, keys::enter)) {
        col = 1;
        ++row;
    } else if (within(sc, scan::f1, fonts)) {
        font = sc - scan::f1;
        select();
    } else if (within(sc, scan::shift_f1, mags)) {
        xm = sc - scan::shift_f1 + 1;
        regrid();
    } else if (within(sc, scan::ctrl_f1, mags)) {
        ym = sc - scan::ctrl_f1 + 1;
        regrid();
    } else {
        // An extended key without an action draws its first code, 0.
        gchar(static_cast<i16>(cw * col - cw), static_cast<i16>(ch * row - ch),
              static_cast<unsigned char>(key[0]));
        ++col;
    }
}

void editor::type()
{
    for (;;) {
        const std::string key =
            cellkey(static_cast<i16>(row), static_cast<i16>(col), static_cast<i16>(cw), static_cast<i16>(ch));
        if (keys::is(key, keys::esc)) {
            return;
        }
        act(key);
        wrap();
    }
}

} // namespace

// The font chosen last stays selected for the caller's own text.
void edittext()
{
    editor e;
    e.select();
    if (!machine::mousedriverpresent()) {
        return; // no click would ever come
    }
    for (;;) {
        mouseshow();
        mousewaitup();
        i16 buttons = 0, x = 0, y = 0;
        do {
            mousepos(buttons, x, y);
        } while (buttons == 0);
        mousehide();
        if (buttons == 1) {
            e.col = x / e.cw + 1;
            e.row = y / e.ch + 1;
            e.type();
        } else if (buttons == 2 || buttons == 3) {
            return;
        }
    }
}

} // namespace pixola
