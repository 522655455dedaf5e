// The tools as the workbench runs them: each takes the mouse until its end
// gesture, drawing with the session's settings.
#include "apps/workbench/session.h"

#include "apps/workbench/filter.h"
#include "apps/workbench/owntools.h"
#include "apps/workbench/picker.h"

#include "pixola/pixola.h"
#include "platform/services/keycodes.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <vector>

namespace workbench {

namespace {

using namespace pixola;

// Lines from click to click with the library's line selector: a left click
// ends a line and starts the next one there, a right click ends a line
// alone; a right click before a line has begun, or both buttons, end the
// tool.
void line_tool(session& s)
{
    i16 b = 0, x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    for (;;) {
        if (b != 1) {
            x1 = y1 = -1; // still so after a right click that began no line
        }
        dragline(b, x0, y0, x1, y1);
        if ((b != 1 && b != 2) || x1 < 0) {
            mousewaitup();
            return;
        }
        s.set.apply();
        drawline(x0, y0, x1, y1, static_cast<i16>(s.set.fgd));
        s.commit();
        mousewaitup();
    }
}

// One polygon, clicked or dragged: filled through fillspans (and outlined
// in the background colour) unless the style is a bare outline, which is
// stamped with the brush in the background colour; brush 4 plots the edge
// points in the foreground colour. The image brush is a 4 x 4 block of the
// foreground colour.
void poly_tool(const settings& set)
{
    const auto how = static_cast<i16>(set.freehand_poly ? 1 : 0);
    const fillinfo ff = set.fill_record();
    intarray image(1 + 8);
    image[0] = 4 * 8;
    image[1] = 4;
    for (std::size_t i = 2; i < 10; ++i) {
        image[i] = static_cast<i16>(set.fgd | (set.fgd << 8));
    }
    if (set.brush == 4) {
        polypoints(ff, image, how);
    } else if (set.style != styleoutline) {
        polyfill(ff, image, how);
    } else {
        vertexlist v = makevertexlist(8000);
        how != 0 ? polyfreehand(v) : polylines(v);
        if (v[0][0] > 0) {
            polyoutline(v, image, static_cast<i16>(set.brush));
        }
    }
}

// A rectangle of at most 48 x 48 pixels picked with dragbox (a left click
// takes it) is edited enlarged in the image editor and, when the editing is
// accepted, pasted back. The colours chosen in the editor stay.
void image_tool(session& s, tool_view view)
{
    i16 b = 0, x = 0, y = 0, w = 16, h = 16;
    mousepos(b, x, y);
    mousewaitup();
    s.view.open();
    dragbox(b, x, y, w, h, 1);
    mousewaitup();
    s.view.close();
    if (b != 1) {
        return;
    }
    // Esc keeps the editing as the left click on the preview does.
    const bool single = w > 16 || h > 16 || w != h;
    view.hint = "L/R: paint  preview/Esc: keep";
    view.top = 192; // under the enlarged picture, clear of the colour cells
    view.columns = 32;
    view.colours = false;
    view.end_buttons = 1;
    view.end_x = (single ? 288 - w / 2 : 264) + 1;
    view.end_y = 24 + 1;
    set_tool(view);
    intarray image(1 + (w * h + 1) / 2);
    grabimage(x, y, x + w - 1, y + h - 1, image, 0);
    const intarray backup = image;
    const picture before = take_picture();
    i16 accepted = 0;
    editimage(accepted, image.view(), backup.view());
    s.set.fgd = getfgd();
    s.set.bkg = getbkg();
    show_picture(before);
    if (accepted != 0) {
        pastimage(x, y, image, 0);
        s.commit();
    }
}

// The screen designer over the picture, its BASIC file written in the
// picture's folder; the picture comes back as it was.
void designer_tool(const session& s)
{
    const picture before = take_picture();
    const auto back = std::filesystem::current_path();
    const auto folder = std::filesystem::path(s.name).parent_path();
    std::error_code ec;
    if (!folder.empty()) {
        std::filesystem::current_path(folder, ec);
    }
    std::vector<region> regions;
    try {
        designscreen(regions);
    } catch (...) {
        std::filesystem::current_path(back, ec);
        throw;
    }
    std::filesystem::current_path(back, ec);
    show_picture(before);
}

// What the buttons do in each tool, and how it ends.
const char* hint(act a, const settings& set)
{
    switch (a) {
    case act::box:
    case act::round_box:
    case act::ellipse:
        return "R drag: size  L: draw  Both/Esc: end";
    case act::line:
        return "L: line to line  R: last  Esc: end";
    case act::freehand:
    case act::closed_freehand:
        return "Hold L: draw  Both/Esc: end";
    case act::polygon:
        return set.freehand_poly ? "Hold L: drag the edge  Esc: end" : "L: corners  R: close  Esc: end";
    case act::airbrush:
        return "Hold L: spray  Both/Esc: end";
    case act::pencil:
        return "Hold L or R: draw  Both/Esc: end";
    case act::straight_line:
    case act::square_box:
        return "L or R drag: draw  Both/Esc: end";
    case act::stamp:
        return "R drag: grab  L: stamp  X/Y/T  Esc";
    case act::dropper:
        return "L/R: take the colour  Esc: end";
    case act::flood:
    case act::border:
        return "L: fill here  R/Esc: end";
    case act::text:
        return "L: type there  F1-F7 font  Esc: end";
    case act::cycle:
        return "Any key or click: stop";
    case act::image_edit:
        return "R drag: size  L: edit it  Esc: end";
    case act::designer:
        return "L place, R drag size, Both next, Esc";
    case act::picker:
        return "L/R: take colour  Double/Esc: back"; // on its own bottom row
    default:
        return "";
    }
}

// The tool's line, its end gesture and whether it works in the zoomed view.
tool_view view_for(const settings& set, act a)
{
    tool_view view;
    view.hint = hint(a, set);
    view.line = a != act::picker;
    view.top = a == act::designer ? 0 : -1; // the designer asks its questions at the bottom
    constexpr act own[] = {act::pencil,  act::straight_line, act::square_box, act::stamp,
                           act::dropper, act::flood,         act::border};
    view.zoomed = std::find(std::begin(own), std::end(own), a) != std::end(own);
    view.fgd = set.fgd;
    view.bkg = set.bkg;
    return view;
}

} // namespace

void run_tool(session& s, act a)
{
    const gfxguard keep;
    s.set.apply();
    // The colour tools show the colour table as it is (the image editor has
    // the lens only while its box is picked).
    const bool lensed = a != act::rotate && a != act::cycle && a != act::picker && a != act::image_edit;
    if (lensed) {
        s.view.open();
    }
    const tool_view view = view_for(s.set, a);
    if (a != act::rotate) {
        set_tool(view);
    }
    const auto fc = static_cast<i16>(s.set.fgd), bc = static_cast<i16>(s.set.bkg);
    const auto style = static_cast<i16>(s.set.style);
    const fillinfo ff = s.set.fill_record();
    try {
        switch (a) {
        case act::box:
            boxtool(fc, bc, style, ff);
            break;
        case act::round_box:
            roundboxtool(fc, bc, style);
            break;
        case act::ellipse:
            ellipsetool(fc, bc, style, ff);
            break;
        case act::line:
            line_tool(s);
            break;
        case act::freehand:
            freehand(fc);
            break;
        case act::closed_freehand:
            freehandclosed(fc);
            break;
        case act::polygon:
            poly_tool(s.set);
            break;
        case act::airbrush:
            airbrush(s.set.spray_range ? 0 : 1);
            break;
        case act::pencil:
            pencil_tool(s);
            break;
        case act::straight_line:
            straight_tool(s, false);
            break;
        case act::square_box:
            straight_tool(s, true);
            break;
        case act::stamp:
            brush_tool(s);
            break;
        case act::dropper:
            dropper_tool(s);
            break;
        case act::flood:
            fill_tool(s, false);
            break;
        case act::border:
            fill_tool(s, true);
            break;
        case act::text:
            edittext();
            break;
        case act::rotate:
            rotatepal();
            break;
        case act::cycle:
            cyclepal();
            break;
        case act::image_edit:
            image_tool(s, view);
            break;
        case act::designer:
            designer_tool(s);
            break;
        case act::picker:
            pick_colours(s.set);
            break;
        default:
            break;
        }
    } catch (...) {
        // A tool that fails leaves the bar and the colour table as one that ends.
        set_tool({});
        s.view.close();
        throw;
    }
    set_tool({});
    mousewaitup(); // the click that ended the tool is not a command
    s.view.close();
    flushkeys(); // the keys pressed in a tool were the tool's
    s.commit();
}

} // namespace workbench
