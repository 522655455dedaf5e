#include "apps/workbench/picker.h"

#include "apps/workbench/bar.h"
#include "apps/workbench/history.h"

#include "pixola/core/gfxstate.h"
#include "pixola/devices/mouse.h"
#include "pixola/devices/palette.h"
#include "pixola/routines/rectangle.h"
#include "platform/services/keycodes.h"
#include "platform/services/runtime.h"
#include "platform/services/sound.h"

#include <algorithm>
#include <string>
#include <vector>

namespace workbench {

namespace {

using namespace pixola;

constexpr int cellw = 20, cellh = 12; // 16 x 16 cells over rows 0..191
constexpr int gridh = 16 * cellh;
// A second click of the same button on the same cell this soon is a double
// click (the library's click reader watches as long: 6 clock ticks).
constexpr std::int64_t double_us = 6 * 65536 * INT64_C(1000000) / 1193182;
constexpr int channel_col[3] = {8, 12, 16}; // "r..", "g..", "b.." on the bottom row

void grid()
{
    for (int c = 0; c < 256; ++c) {
        const int x = (c % 16) * cellw, y = (c / 16) * cellh;
        rectangle(x, y, x + cellw - 1, y + cellh - 1, c, c, stylefilled);
    }
}

std::string digits(int n, std::size_t width)
{
    const std::string t = std::to_string(n);
    return std::string(width - std::min(width, t.size()), ' ') + t;
}

palstring table()
{
    palstring pal(palbytes, '\0');
    getpal(pal);
    return pal;
}

int channel(const palstring& pal, int colour, int k) { return pal[static_cast<std::size_t>(3 * colour + k)]; }

void status(const settings& s)
{
    const inks in = bar_inks();
    const palstring pal = table();
    const std::string block(2, static_cast<char>(219));
    struct cell {
        int col;
        std::string text;
        int colour;
    };
    std::vector<cell> cells = {
        {1, "L" + digits(s.fgd, 3) + " ", in.plain}, {5, block, s.fgd}, {7, " ", in.plain}};
    const char names[] = "rgb";
    for (int k = 0; k < 3; ++k) {
        cells.push_back({channel_col[k], names[k] + digits(channel(pal, s.fgd, k), 2) + " ", in.plain});
    }
    cells.push_back({20, "R" + digits(s.bkg, 3) + " ", in.plain});
    cells.push_back({24, block, s.bkg});
    cells.push_back({26, " Dbl/Esc: back", in.lit});
    for (const auto& c : cells) {
        textpos(25, c.col);
        textcolour(c.colour);
        printtext(c.text, false);
    }
}

// The edits of the colour table, each undone by Ctrl+Z while the picker is up.
class edits {
public:
    void change(int colour, int k, int by)
    {
        palstring pal = table();
        auto& v = pal[static_cast<std::size_t>(3 * colour + k)];
        const int to = std::clamp(v + by, 0, 63);
        if (to == v) {
            beep();
            return;
        }
        keep();
        v = static_cast<char>(to);
        setpal(pal);
    }
    // The colours from a to b, both kept, become a straight ramp between them.
    void spread(int a, int b)
    {
        if (a == b) {
            beep();
            return;
        }
        keep();
        palstring pal = table();
        const int n = std::abs(b - a), step = b > a ? 1 : -1;
        for (int i = 1; i < n; ++i) {
            for (int k = 0; k < 3; ++k) {
                const int from = channel(pal, a, k), to = channel(pal, b, k);
                pal[static_cast<std::size_t>(3 * (a + step * i) + k)] =
                    static_cast<char>(from + ((to - from) * i * 2 + n * (to >= from ? 1 : -1)) / (2 * n));
            }
        }
        setpal(pal);
    }
    void copy(int from, int to)
    {
        keep();
        palstring pal = table();
        std::copy_n(pal.begin() + 3 * from, 3, pal.begin() + 3 * to);
        setpal(pal);
    }
    void undo()
    {
        if (done_.empty()) {
            beep();
            return;
        }
        setpal(done_.back());
        done_.pop_back();
    }

private:
    void keep() { done_.push_back(table()); }
    std::vector<palstring> done_;
};

// A key of the editor: r, g, b raise the left colour's red, green, blue,
// R, G, B lower them; S spreads the left colour to the right one, C copies
// the left colour onto the right one, Ctrl+Z undoes.
void edit_key(const settings& s, edits& e, const std::string& k)
{
    const std::string up = "rgb", down = "RGB";
    if (k.size() != 1) {
        beep();
    } else if (const auto u = up.find(k[0]); u != std::string::npos) {
        e.change(s.fgd, static_cast<int>(u), 1);
    } else if (const auto d = down.find(k[0]); d != std::string::npos) {
        e.change(s.fgd, static_cast<int>(d), -1);
    } else if (k[0] == 's' || k[0] == 'S') {
        e.spread(s.fgd, s.bkg);
    } else if (k[0] == 'c' || k[0] == 'C') {
        e.copy(s.fgd, s.bkg);
    } else if (k[0] == keys::ctrl('z')) {
        e.undo();
    } else {
        beep();
    }
}

// A click on the bottom row: on r, g or b the left button raises the left
// colour's intensity, the right button lowers it.
void edit_click(const settings& s, edits& e, int x, int b)
{
    const int col = x / 8 + 1;
    for (int k = 0; k < 3; ++k) {
        if (col >= channel_col[k] && col < channel_col[k] + 3 && (b == 1 || b == 2)) {
            e.change(s.fgd, k, b == 1 ? 1 : -1);
            return;
        }
    }
}

} // namespace

void pick_colours(settings& s)
{
    const picture before = take_picture();
    const gfxguard keep;
    setwmode(0);
    grid();
    edits e;
    struct {
        int cell = -1, buttons = 0, was = 0;
        std::int64_t at = 0;
    } last;
    for (;;) {
        status(s);
        std::string k;
        i16 b = 0, x = 0, y = 0;
        mouseshow();
        while (k.empty() && b == 0) {
            k = readkey();
            mousepos(b, x, y);
        }
        mousehide();
        if (!k.empty()) {
            edit_key(s, e, k);
            continue;
        }
        mousewaitup();
        if (b == 3) {
            break;
        }
        if (y >= gridh) {
            edit_click(s, e, x, b);
            continue;
        }
        if (b != 1 && b != 2) {
            continue;
        }
        int& chosen = b == 1 ? s.fgd : s.bkg;
        const int cell = (y / cellh) * 16 + x / cellw;
        const auto now = timermicros();
        if (cell == last.cell && b == last.buttons && now - last.at <= double_us) {
            chosen = last.was; // a double click leaves with the colour as it was before it
            break;
        }
        last = {cell, b, chosen, now};
        chosen = cell;
    }
    const palstring edited = table();
    show_picture(before);
    setpal(edited);
}

} // namespace workbench
