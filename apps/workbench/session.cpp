#include "apps/workbench/session.h"

#include "apps/workbench/files.h"
#include "apps/workbench/filter.h"
#include "apps/workbench/help.h"

#include "pixola/pixola.h"
#include "platform/services/keycodes.h"

#include "platform/host.h"

#include <algorithm>
#include <exception>
#include <iostream>

namespace workbench {

namespace {

using namespace pixola;

constexpr int bar_row_y = 192;

// A key, or a press of a mouse button with where it was.
struct input {
    std::string key;
    i16 buttons = 0, x = 0, y = 0;
};

// The name of the bar's cell under the pointer, as a tip.
std::string tip_at(const session& s, int x, int y)
{
    if (!s.strip.up() || y < bar_row_y) {
        return "";
    }
    const auto what = s.strip.at(x);
    const command* c = what ? command_for(*what) : nullptr;
    return c ? std::string(c->keyname) + " " + c->help : "";
}

input wait(const session& s)
{
    input in;
    if (s.mouse) {
        mouseshow();
    }
    // A key or a press ends the wait (keys alone without a mouse): a key is
    // read before each look at the mouse, the tip shown after it, and no
    // key once a button is down.
    in.key = readkey();
    mousewaitdown(in.buttons, in.x, in.y, [&] {
        set_tip(tip_at(s, in.x, in.y));
        if (!in.key.empty() || in.buttons != 0) {
            return true;
        }
        in.key = readkey();
        return false;
    });
    set_tip("");
    mousehide();
    return in;
}

void change_setting(session& s, act a)
{
    settings& t = s.set;
    switch (a) {
    case act::style:
        t.next_style();
        break;
    case act::fill:
        t.next_fill();
        break;
    case act::fill_back:
        t.previous_fill();
        break;
    case act::dither:
        t.dither = !t.dither;
        break;
    case act::reverse:
        t.reverse = !t.reverse;
        break;
    case act::wmode:
        t.next_wmode();
        break;
    case act::pattern:
        t.next_pattern();
        break;
    case act::poly_input:
        t.freehand_poly = !t.freehand_poly;
        break;
    case act::brush:
        t.next_brush();
        break;
    case act::spray:
        t.spray_range = !t.spray_range;
        break;
    default:
        break;
    }
}

// Z turns the magnified view on (at the last factor, about the pointer)
// and off; + and - change the factor, 2 to 8 (- from 2 turns it off).
void zoom_command(session& s, act a)
{
    zoom_view& z = s.zoom;
    const int was = z.factor;
    if (a == act::zoom) {
        z.factor = was > 1 ? 1 : std::max(s.zoom_factor, 2);
    } else {
        z.factor = std::clamp(was + (a == act::zoom_in ? 1 : -1), 1, 8);
        z.factor = a == act::zoom_in ? std::max(z.factor, 2) : z.factor;
    }
    if (z.factor > 1) {
        s.zoom_factor = z.factor;
        i16 b = 0, x = 0, y = 0;
        mousepos(b, x, y);
        // The pixel at the middle of the screen (or under the pointer when
        // turning it on) stays in the middle.
        const int cx = was > 1 ? z.x + 160 / was : x, cy = was > 1 ? z.y + 96 / was : std::min<int>(y, 191);
        z.centre(cx, cy);
    }
    set_zoom(z);
}

// While zoomed, the arrow keys scroll the view by an eighth of it.
bool scroll_key(session& s, const std::string& key)
{
    if (s.zoom.factor == 1) {
        return false;
    }
    const int dx = s.zoom.width() / 8, dy = s.zoom.height() / 8;
    const struct {
        int scan, x, y;
    } arrows[] = {{keys::scan::left, -dx, 0},
                  {keys::scan::right, dx, 0},
                  {keys::scan::up, 0, -dy},
                  {keys::scan::down, 0, dy}};
    for (const auto& a : arrows) {
        if (keys::is_extended(key, a.scan)) {
            s.zoom.scroll(a.x, a.y);
            set_zoom(s.zoom);
            return true;
        }
    }
    return false;
}

void show_current(session& s)
{
    s.strip.forget();
    show_picture(s.past.current());
}

// Whether the unsaved changes may go.
bool may_discard(session& s, const std::string& question)
{
    return !s.past.unsaved() || s.strip.confirm(question);
}

void open_picture(session& s)
{
    if (!may_discard(s, "Unsaved changes. Open anyway? (Y/N)")) {
        return;
    }
    // The PCX files of the folder, listed on the console above the question.
    s.strip.hide();
    const picture before = take_picture();
    clearscreen();
    std::string pattern = "C:*.PCX";
    i16 attr = 0, count = 0;
    std::vector<direntry> entries;
    dirlist(pattern, attr, entries, count);
    s.strip.forget();
    const auto name = s.strip.ask("Open:", "");
    s.strip.forget();
    show_picture(before);
    if (name && !name->empty()) {
        load_picture(s, *name, false);
    }
}

void blank_picture(session& s)
{
    if (!may_discard(s, "Unsaved changes. Clear anyway? (Y/N)")) {
        return;
    }
    s.clear();
    s.name.clear();
    s.past.reset(take_picture());
}

// Runs a command; false when the workbench is to end.
bool performed(session& s, act a)
{
    if (is_tool(a)) {
        if (!s.mouse && a != act::rotate && a != act::cycle) {
            beep(); // every other tool takes the mouse
            return true;
        }
        if (is_drawing(a)) {
            s.tool = a;
        }
        s.strip.hide();
        run_tool(s, a);
        return true;
    }
    switch (a) {
    case act::undo:
    case act::redo:
        if (a == act::undo ? s.past.undo() : s.past.redo()) {
            show_current(s);
        } else {
            beep();
        }
        break;
    case act::zoom:
    case act::zoom_in:
    case act::zoom_out:
        zoom_command(s, a);
        break;
    case act::grid:
        s.zoom.grid = !s.zoom.grid;
        set_zoom(s.zoom);
        break;
    case act::save:
        save_picture(s, false);
        break;
    case act::saveas:
        save_picture(s, true);
        break;
    case act::export_png:
        export_picture(s);
        break;
    case act::open:
        open_picture(s);
        break;
    case act::blank:
        blank_picture(s);
        break;
    case act::help:
        s.strip.hide();
        show_help();
        break;
    case act::toggle_bar:
        s.bar_wanted = !s.bar_wanted;
        s.strip.hide();
        break;
    case act::quit:
        return !may_discard(s, "Unsaved changes. Quit anyway? (Y/N)");
    default:
        change_setting(s, a);
        break;
    }
    return true;
}

// performed, where a command that fails (a tool's file that cannot be
// written, memory running out) is said on the bar and the session goes on
// with the picture as last recorded and its history: only a host quit ends
// the workbench.
bool perform(session& s, act a)
{
    try {
        return performed(s, a);
    } catch (const fileerror& e) {
        show_current(s);
        s.strip.message(cannot_save(e.name.empty() ? "the file" : e.name, e));
    } catch (const std::exception& e) {
        show_current(s);
        s.strip.message(std::string("Cannot do that: ") + e.what());
    }
    return true;
}

// What a key or a click asks for, if anything.
std::optional<act> meaning(const session& s, const input& in)
{
    if (keys::is_extended(in.key, keys::scan::close_request)) {
        return act::quit; // the window's close button asks as Esc does
    }
    if (!in.key.empty()) {
        const command* c = command_for_key(in.key);
        return c ? std::optional<act>(c->what) : std::nullopt;
    }
    if (s.strip.up() && in.y >= bar_row_y) {
        mousewaitup();
        return in.buttons == 1 ? s.strip.at(in.x) : std::nullopt;
    }
    return in.buttons == 1 ? std::optional<act>(s.tool) : std::nullopt;
}

void take_commands(session& s)
{
    for (;;) {
        if (s.bar_wanted) {
            s.strip.show(s.set, s.tool, s.past.unsaved());
        } else {
            s.strip.hide(); // a question asked meanwhile is gone
        }
        const input in = wait(s);
        if (scroll_key(s, in.key)) {
            continue;
        }
        if (s.zoom.factor > 1 && in.buttons == 2 && !(s.strip.up() && in.y >= bar_row_y)) {
            // A right click in the magnified view centres it there.
            s.zoom.centre(s.zoom.picture_x(in.x), s.zoom.picture_y(in.y));
            set_zoom(s.zoom);
            mousewaitup();
            continue;
        }
        const auto what = meaning(s, in);
        if (!what) {
            if (!in.key.empty()) {
                beep();
            }
            mousewaitup();
            continue;
        }
        if (!perform(s, *what)) {
            return;
        }
    }
}

} // namespace

void session::clear()
{
    strip.forget();
    clearscreen();
    setpal(new_palette(standard));
}

int run(const std::string& file)
{
    const filter_guard filtering;
    if (!setgraphics()) {
        std::cerr << "pixola-workbench: no 320 x 200 x 256 display\n";
        return 1;
    }
    // Closing the window must not lose unsaved changes unasked.
    closerequests(true);
    session s;
    i16 present = 0, buttons = 0;
    mouseinit(present, buttons);
    s.mouse = present != 0;
    if (!s.mouse) {
        s.strip.message("No mouse: the tools cannot be used");
    }
    load_patterns();
    loadfont(2, boldfont());
    loadfont(3, thinfont());
    selmpat(0);
    selcpat(0);
    s.standard.assign(palbytes, '\0');
    getpal(s.standard);
    s.clear();
    if (!file.empty()) {
        load_picture(s, file, true);
    }
    s.past.reset(take_picture());
    take_commands(s);
    return 0;
}

int runprogram(const std::string& file)
{
    int status = 0;
    try {
        status = run(file);
    } catch (const host::quit& q) {
        status = q.status;
    } catch (const std::exception& e) {
        std::cerr << "pixola-workbench: " << e.what() << '\n';
        status = 1;
    }
    host::trace().onexit(status);
    return status;
}

} // namespace workbench
