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

constexpr int barrowy = 192;

// A key, or a press of a mouse button with where it was.
struct input {
    std::string key;
    i16 buttons = 0, x = 0, y = 0;
};

// The name of the bar's cell under the pointer, as a tip.
std::string tipat(const session& s, int x, int y)
{
    if (!s.strip.up() || y < barrowy) {
        return "";
    }
    const auto what = s.strip.at(x);
    const command* c = what ? commandfor(*what) : nullptr;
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
        settip(tipat(s, in.x, in.y));
        if (!in.key.empty() || in.buttons != 0) {
            return true;
        }
        in.key = readkey();
        return false;
    });
    settip("");
    mousehide();
    return in;
}

void changesetting(session& s, act a)
{
    settings& t = s.set;
    switch (a) {
    case act::style:
        t.nextstyle();
        break;
    case act::fill:
        t.nextfill();
        break;
    case act::fillback:
        t.previousfill();
        break;
    case act::dither:
        t.dither = !t.dither;
        break;
    case act::reverse:
        t.reverse = !t.reverse;
        break;
    case act::wmode:
        t.nextwmode();
        break;
    case act::pattern:
        t.nextpattern();
        break;
    case act::polyinput:
        t.freehandpoly = !t.freehandpoly;
        break;
    case act::brush:
        t.nextbrush();
        break;
    case act::spray:
        t.sprayrange = !t.sprayrange;
        break;
    default:
        break;
    }
}

// Z turns the magnified view on (at the last factor, about the pointer)
// and off; + and - change the factor, 2 to 8 (- from 2 turns it off).
void zoomcommand(session& s, act a)
{
    zoomview& z = s.zoom;
    const int was = z.factor;
    if (a == act::zoom) {
        z.factor = was > 1 ? 1 : std::max(s.zoomfactor, 2);
    } else {
        z.factor = std::clamp(was + (a == act::zoomin ? 1 : -1), 1, 8);
        z.factor = a == act::zoomin ? std::max(z.factor, 2) : z.factor;
    }
    if (z.factor > 1) {
        s.zoomfactor = z.factor;
        i16 b = 0, x = 0, y = 0;
        mousepos(b, x, y);
        // The pixel at the middle of the screen (or under the pointer when
        // turning it on) stays in the middle.
        const int cx = was > 1 ? z.x + 160 / was : x, cy = was > 1 ? z.y + 96 / was : std::min<int>(y, 191);
        z.centre(cx, cy);
    }
    setzoom(z);
}

// While zoomed, the arrow keys scroll the view by an eighth of it.
bool scrollkey(session& s, const std::string& key)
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
        if (keys::isextended(key, a.scan)) {
            s.zoom.scroll(a.x, a.y);
            setzoom(s.zoom);
            return true;
        }
    }
    return false;
}

void showcurrent(session& s)
{
    s.strip.forget();
    showpicture(s.past.current());
}

// Whether the unsaved changes may go.
bool maydiscard(session& s, const std::string& question)
{
    return !s.past.unsaved() || s.strip.confirm(question);
}

void openpicture(session& s)
{
    if (!maydiscard(s, "Unsaved changes. Open anyway? (Y/N)")) {
        return;
    }
    // The PCX files of the folder, listed on the console above the question.
    s.strip.hide();
    const picture before = takepicture();
    clearscreen();
    std::string pattern = "C:*.PCX";
    i16 attr = 0, count = 0;
    std::vector<direntry> entries;
    dirlist(pattern, attr, entries, count);
    s.strip.forget();
    const auto name = s.strip.ask("Open:", "");
    s.strip.forget();
    showpicture(before);
    if (name && !name->empty()) {
        loadpicture(s, *name, false);
    }
}

void blankpicture(session& s)
{
    if (!maydiscard(s, "Unsaved changes. Clear anyway? (Y/N)")) {
        return;
    }
    s.clear();
    s.name.clear();
    s.past.reset(takepicture());
}

// Runs a command; false when the workbench is to end.
bool performed(session& s, act a)
{
    if (istool(a)) {
        if (!s.mouse && a != act::rotate && a != act::cycle) {
            beep(); // every other tool takes the mouse
            return true;
        }
        if (isdrawing(a)) {
            s.tool = a;
        }
        s.strip.hide();
        runtool(s, a);
        return true;
    }
    switch (a) {
    case act::undo:
    case act::redo:
        if (a == act::undo ? s.past.undo() : s.past.redo()) {
            showcurrent(s);
        } else {
            beep();
        }
        break;
    case act::zoom:
    case act::zoomin:
    case act::zoomout:
        zoomcommand(s, a);
        break;
    case act::grid:
        s.zoom.grid = !s.zoom.grid;
        setzoom(s.zoom);
        break;
    case act::save:
        savepicture(s, false);
        break;
    case act::saveas:
        savepicture(s, true);
        break;
    case act::exportpng:
        exportpicture(s);
        break;
    case act::open:
        openpicture(s);
        break;
    case act::blank:
        blankpicture(s);
        break;
    case act::help:
        s.strip.hide();
        showhelp();
        break;
    case act::togglebar:
        s.barwanted = !s.barwanted;
        s.strip.hide();
        break;
    case act::quit:
        return !maydiscard(s, "Unsaved changes. Quit anyway? (Y/N)");
    default:
        changesetting(s, a);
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
        showcurrent(s);
        s.strip.message(cannotsave(e.name.empty() ? "the file" : e.name, e));
    } catch (const std::exception& e) {
        showcurrent(s);
        s.strip.message(std::string("Cannot do that: ") + e.what());
    }
    return true;
}

// What a key or a click asks for, if anything.
std::optional<act> meaning(const session& s, const input& in)
{
    if (keys::isextended(in.key, keys::scan::closerequest)) {
        return act::quit; // the window's close button asks as Esc does
    }
    if (!in.key.empty()) {
        const command* c = commandforkey(in.key);
        return c ? std::optional<act>(c->what) : std::nullopt;
    }
    if (s.strip.up() && in.y >= barrowy) {
        mousewaitup();
        return in.buttons == 1 ? s.strip.at(in.x) : std::nullopt;
    }
    return in.buttons == 1 ? std::optional<act>(s.tool) : std::nullopt;
}

void takecommands(session& s)
{
    for (;;) {
        if (s.barwanted) {
            s.strip.show(s.set, s.tool, s.past.unsaved());
        } else {
            s.strip.hide(); // a question asked meanwhile is gone
        }
        const input in = wait(s);
        if (scrollkey(s, in.key)) {
            continue;
        }
        if (s.zoom.factor > 1 && in.buttons == 2 && !(s.strip.up() && in.y >= barrowy)) {
            // A right click in the magnified view centres it there.
            s.zoom.centre(s.zoom.picturex(in.x), s.zoom.picturey(in.y));
            setzoom(s.zoom);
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
    setpal(newpalette(standard));
}

int run(const std::string& file)
{
    const filterguard filtering;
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
    loadpatterns();
    loadfont(2, boldfont());
    loadfont(3, thinfont());
    selmpat(0);
    selcpat(0);
    s.standard.assign(palbytes, '\0');
    getpal(s.standard);
    s.clear();
    if (!file.empty()) {
        loadpicture(s, file, true);
    }
    s.past.reset(takepicture());
    takecommands(s);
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
