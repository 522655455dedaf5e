// The screen designer's stages follow each other in a fixed order, each
// ended by the mouse buttons: file name, texts, boxes, regions, the region
// section, and a last click.
#include "pixola/tools/designer.h"

#include "pixola/core/gfxstate.h"
#include "pixola/devices/mouse.h"
#include "pixola/routines/rectangle.h"
#include "pixola/routines/rubberband.h"
#include "pixola/tools/designsource.h"
#include "pixola/tools/lineedit.h"
#include "platform/helpers/intarray.h"
#include "platform/services/runtime.h"
#include "platform/services/sound.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace pixola {

namespace {

constexpr int promptrow = 25;
constexpr int fieldcolumn = 14;
constexpr int striptop = 192; // the bottom text row, pixels (0, 192) to (319, 199)
constexpr std::size_t stripelements = 2 + (320 * 8 + 1) / 2;
constexpr std::size_t namelength = 12;
constexpr i16 nosnap = 0;
// Not the rubber band's 255: a band lying on a marked outline still shows.
constexpr i16 markcolour = 15;

using regiontable = std::array<region, lastregion + 1>;

// Edits field after label on the bottom text row, which is put back as it
// was. However the edit ended, the field is taken as it stands.
void prompt(std::string_view label, std::string& field)
{
    intarray strip(static_cast<std::ptrdiff_t>(stripelements) - 1);
    grabimage(0, striptop, 319, 199, strip, 0);
    textpos(promptrow, 1);
    printtext(label, false);
    i16 exitcode = 0;
    editline(exitcode, promptrow, fieldcolumn, field);
    pastimage(0, striptop, strip, 0);
}

// A left click places a text typed at the clicked cell. The stage ends on
// any other button; a right button already down when it begins beeps.
void textstage(sourcefile& out)
{
    i16 b = 0, x = 0, y = 0;
    mouseshow();
    mousepos(b, x, y);
    do {
        if (b == 1) {
            const auto row = static_cast<i16>(y / 8 + 1);
            const auto column = static_cast<i16>(x / 8 + 1);
            mousehide();
            textpos(row, column);
            std::string text;
            inputline(text);
            out.line(basic::textline(row, column, text));
            mouseshow();
        } else if (b == 2 || b == 3) {
            beep();
        }
        mousepos(b, x, y);
    } while (b == 0 || b == 1);
    mousehide();
}

// The box of the rubber band, kept from one pass to the next.
struct box {
    i16 x = 0, y = 0, w = 8, h = 8;
    i16 right() const { return static_cast<i16>(x + w - 1); }
    i16 bottom() const { return static_cast<i16>(y + h - 1); }
};

// The first box sits at the pointer; the stage begins once no button is down.
box firstbox()
{
    box bx;
    i16 b = 0;
    mousepos(b, bx.x, bx.y);
    mousewaitup();
    return bx;
}

// One rubber-band pass: true when the left button alone accepted the box.
// Both buttons end the stage; a state with the middle button ends it with
// a beep.
bool accepted(box& bx)
{
    i16 b = 0;
    dragbox(b, bx.x, bx.y, bx.w, bx.h, nosnap);
    if (b == 1 || b == 3) {
        mousewaitup();
    } else {
        beep();
    }
    return b == 1;
}

void boxstage(sourcefile& out)
{
    box bx = firstbox();
    while (accepted(bx)) {
        out.line(basic::boxline(bx.x, bx.y, bx.right(), bx.bottom()));
    }
}

// Accepted regions stay outlined in exclusive or while more are marked;
// drawing the outline again takes it away.
void outline(const region& r)
{
    const gfxguard keep;
    setwmode(3);
    rectangle(r.x0, r.y0, r.x1, r.y1, markcolour, markcolour, styleoutline);
}

// Regions with their descriptions, at most the table's 101: the last one
// ends the stage without another pass. Returns how many there are.
int regionstage(regiontable& table)
{
    box bx = firstbox();
    int count = 0;
    while (count <= static_cast<int>(lastregion) && accepted(bx)) {
        region& r = table[static_cast<std::size_t>(count)];
        r.index = static_cast<i16>(count);
        r.x0 = bx.x;
        r.y0 = bx.y;
        r.x1 = bx.right();
        r.y1 = bx.bottom();
        outline(r);
        std::string des(deslength, ' ');
        prompt("Description:", des);
        des.resize(deslength, ' ');
        std::copy_n(des.begin(), deslength, r.des.begin());
        ++count;
    }
    for (int k = count - 1; k >= 0; --k) {
        outline(table[static_cast<std::size_t>(k)]);
    }
    return count;
}

// The bound line counts the regions accepted; an empty array still has
// its one zero record, and so its line.
void regionsection(sourcefile& out, int count, const std::vector<region>& regions)
{
    clearscreen();
    out.line(basic::boundline(static_cast<i16>(count - 1)));
    out.line(basic::redimline);
    for (std::size_t i = 0; i < regions.size(); ++i) {
        out.line(basic::regionline(static_cast<i16>(i), regions[i]));
    }
}

} // namespace

void designscreen(std::vector<region>& regions)
{
    std::string name(namelength, ' ');
    prompt("Filename.Ext:", name);
    const auto last = name.find_last_not_of(' ');
    if (last == std::string::npos) {
        return;
    }
    name.erase(last + 1);

    sourcefile out(name);
    try {
        out.line(basic::dimline);
        out.line(basic::colourline);
        textstage(out);
        boxstage(out);
        regiontable table{};
        const int count = regionstage(table);
        if (count == 0) {
            regions.assign(1, region{});
        } else {
            regions.assign(table.begin(), table.begin() + count);
        }
        regionsection(out, count, regions);
        out.finish();
    } catch (...) {
        out.discard();
        throw;
    }

    mousewaitup();
    i16 b = 0, x = 0, y = 0;
    mousewaitdown(b, x, y);
}

} // namespace pixola
