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

constexpr int prompt_row = 25;
constexpr int field_column = 14;
constexpr int strip_top = 192; // the bottom text row, pixels (0, 192) to (319, 199)
constexpr std::size_t strip_elements = 2 + (320 * 8 + 1) / 2;
constexpr std::size_t name_length = 12;
constexpr i16 no_snap = 0;
// Not the rubber band's 255: a band lying on a marked outline still shows.
constexpr i16 mark_colour = 15;

using region_table = std::array<region, lastregion + 1>;

// Edits field after label on the bottom text row, which is put back as it
// was. However the edit ended, the field is taken as it stands.
void prompt(std::string_view label, std::string& field)
{
    intarray strip(static_cast<std::ptrdiff_t>(strip_elements) - 1);
    grabimage(0, strip_top, 319, 199, strip, 0);
    textpos(prompt_row, 1);
    printtext(label, false);
    i16 exitcode = 0;
    editline(exitcode, prompt_row, field_column, field);
    pastimage(0, strip_top, strip, 0);
}

// A left click places a text typed at the clicked cell. The stage ends on
// any other button; a right button already down when it begins beeps.
void text_stage(source_file& out)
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
box first_box()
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
    dragbox(b, bx.x, bx.y, bx.w, bx.h, no_snap);
    if (b == 1 || b == 3) {
        mousewaitup();
    } else {
        beep();
    }
    return b == 1;
}

void box_stage(source_file& out)
{
    box bx = first_box();
    while (accepted(bx)) {
        out.line(basic::box_line(bx.x, bx.y, bx.right(), bx.bottom()));
    }
}

// Accepted regions stay outlined in exclusive or while more are marked;
// drawing the outline again takes it away.
void outline(const region& r)
{
    const gfxguard keep;
    setwmode(3);
    rectangle(r.x0, r.y0, r.x1, r.y1, mark_colour, mark_colour, styleoutline);
}

// Regions with their descriptions, at most the table's 101: the last one
// ends the stage without another pass. Returns how many there are.
int region_stage(region_table& table)
{
    box bx = first_box();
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
void region_section(source_file& out, int count, const std::vector<region>& regions)
{
    clearscreen();
    out.line(basic::bound_line(static_cast<i16>(count - 1)));
    out.line(basic::redim_line);
    for (std::size_t i = 0; i < regions.size(); ++i) {
        out.line(basic::region_line(static_cast<i16>(i), regions[i]));
    }
}

} // namespace

void designscreen(std::vector<region>& regions)
{
    std::string name(name_length, ' ');
    prompt("Filename.Ext:", name);
    const auto last = name.find_last_not_of(' ');
    if (last == std::string::npos) {
        return;
    }
    name.erase(last + 1);

    source_file out(name);
    try {
        out.line(basic::dim_line);
        out.line(basic::colour_line);
        text_stage(out);
        box_stage(out);
        region_table table{};
        const int count = region_stage(table);
        if (count == 0) {
            regions.assign(1, region{});
        } else {
            regions.assign(table.begin(), table.begin() + count);
        }
        region_section(out, count, regions);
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
