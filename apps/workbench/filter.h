// The workbench's filter in front of the machine, for the library's tools
// it runs: while one runs, a line over the picture (never in the frame
// buffer) says what the buttons do and shows the two colours, the pointer
// shows even where the tool hides it, and Esc or the window's close button
// ends the tool with the tool's own end gesture, given as mouse input and
// given again until the tool has returned.
#pragma once

#include <algorithm>
#include <string>

namespace workbench {

struct toolview {
    std::string hint; // empty while no tool runs
    bool line = true; // shown over the picture (a tool with a status line of its own has none)
    int top = -1;     // its top pixel row; -1: the bottom, or the top while the pointer is near the bottom
    std::size_t columns = 36; // its width in characters
    bool colours = true;      // the two colours after the hint
    unsigned endbuttons = 3;  // the buttons of the end gesture
    int endx = -1, endy = -1; // where its click goes (screen pixels); -1: where the pointer is
    int fgd = 15, bkg = 0;
    bool zoomed = false; // a tool of the workbench's own that works in the zoomed view
};

// The magnified view: factor 2..8 shows the part of the picture from
// (x, y) over the rows above the bar; factor 1 shows the picture as it is.
struct zoomview {
    int factor = 1;
    int x = 0, y = 0;
    bool grid = false;               // a line between the pixels, from factor 3 on
    static constexpr int rows = 192; // the bar's row is never magnified

    int width() const { return 320 / factor; }
    int height() const { return rows / factor; }
    // The picture's pixel shown at screen pixel (sx, sy) of the view.
    int picturex(int sx) const { return factor > 1 ? std::min(x + sx / factor, 319) : sx; }
    int picturey(int sy) const { return factor > 1 && sy < rows ? std::min(y + sy / factor, rows - 1) : sy; }
    // The view moved by (dx, dy) picture pixels, or centred on (cx, cy), kept on the picture.
    void scroll(int dx, int dy);
    void centre(int cx, int cy);
};

// Puts the filter in front of the installed backend for its lifetime.
class filterguard {
public:
    filterguard();
    ~filterguard();
    filterguard(const filterguard&) = delete;
    filterguard& operator=(const filterguard&) = delete;
};

// What the running tool shows and how Esc ends it; toolview{} when none runs.
void settool(const toolview& v);
// The two colours the running tool's line shows, changed by the tool.
void setcolours(int fgd, int bkg);
// A few words shown over the picture just above the bar while no tool runs
// (the name of the bar's cell under the pointer); "" for none.
void settip(const std::string& text);
// The magnified view the screen shows while no tool or a zoomed one runs.
void setzoom(const zoomview& z);

} // namespace workbench
