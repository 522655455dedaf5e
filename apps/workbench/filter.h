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

struct tool_view {
    std::string hint; // empty while no tool runs
    bool line = true; // shown over the picture (a tool with a status line of its own has none)
    int top = -1;     // its top pixel row; -1: the bottom, or the top while the pointer is near the bottom
    std::size_t columns = 36;   // its width in characters
    bool colours = true;        // the two colours after the hint
    unsigned end_buttons = 3;   // the buttons of the end gesture
    int end_x = -1, end_y = -1; // where its click goes (screen pixels); -1: where the pointer is
    int fgd = 15, bkg = 0;
    bool zoomed = false; // a tool of the workbench's own that works in the zoomed view
};

// The magnified view: factor 2..8 shows the part of the picture from
// (x, y) over the rows above the bar; factor 1 shows the picture as it is.
struct zoom_view {
    int factor = 1;
    int x = 0, y = 0;
    bool grid = false;               // a line between the pixels, from factor 3 on
    static constexpr int rows = 192; // the bar's row is never magnified

    int width() const { return 320 / factor; }
    int height() const { return rows / factor; }
    // The picture's pixel shown at screen pixel (sx, sy) of the view.
    int picture_x(int sx) const { return factor > 1 ? std::min(x + sx / factor, 319) : sx; }
    int picture_y(int sy) const { return factor > 1 && sy < rows ? std::min(y + sy / factor, rows - 1) : sy; }
    // The view moved by (dx, dy) picture pixels, or centred on (cx, cy), kept on the picture.
    void scroll(int dx, int dy);
    void centre(int cx, int cy);
};

// Puts the filter in front of the installed backend for its lifetime.
class filter_guard {
public:
    filter_guard();
    ~filter_guard();
    filter_guard(const filter_guard&) = delete;
    filter_guard& operator=(const filter_guard&) = delete;
};

// What the running tool shows and how Esc ends it; tool_view{} when none runs.
void set_tool(const tool_view& v);
// The two colours the running tool's line shows, changed by the tool.
void set_colours(int fgd, int bkg);
// A few words shown over the picture just above the bar while no tool runs
// (the name of the bar's cell under the pointer); "" for none.
void set_tip(const std::string& text);
// The magnified view the screen shows while no tool or a zoomed one runs.
void set_zoom(const zoom_view& z);

} // namespace workbench
