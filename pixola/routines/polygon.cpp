// Polygon input draws each edge once by exclusive or as it is entered, and
// every edge once more when the polygon is closed, which takes them all off
// again. The edges are always drawn from the stored vertices, so the second
// pass meets exactly the pixels of the first.
#include "pixola/routines/polygon.h"
#include "pixola/routines/polygonfill.h"

#include "pixola/core/gfxstate.h"
#include "pixola/core/image.h"
#include "pixola/core/linesteps.h"
#include "pixola/core/pixels.h"
#include "pixola/devices/mouse.h"
#include "pixola/routines/rectangle.h"
#include "pixola/routines/rubberband.h"
#include "pixola/routines/shapes.h"
#include "pixola/routines/text.h"
#include "platform/services/keycodes.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"
#include "platform/services/sound.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace pixola {
namespace {

constexpr int xor_mode = 3;
constexpr i16 edge_colour = 255;
constexpr i16 left = 1, right = 2;
constexpr i16 abandoned = -1;
// Two vertices and the closing one.
constexpr int least_cap = 3;
constexpr i16 fill_cap = 8000, points_cap = 800;
constexpr std::size_t point_room = 8001;
constexpr int table_rows = 201;
constexpr i16 lastcolumn = machine::screenwidth - 1;
constexpr i16 lastrow = machine::screenheight - 1;

// The highest index the input may fill: the list's own cap, held to its storage.
int cap_of(const vertexlist& v) { return std::min<int>(v[0][1], static_cast<int>(v.size()) - 1); }

// Calls visit(x, y) for every step of the line, from (x0, y0) to (x1, y1):
// x is the major axis only when the line is wider than it is tall.
template <class Visit>
void step_line(int x0, int y0, int x1, int y1, Visit visit)
{
    const int sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    if (dy < dx) {
        line_steps::walk_any_length(dx, dy, [&](int i, int j) {
            visit(static_cast<i16>(x0 + sx * i), static_cast<i16>(y0 + sy * j));
        });
    } else {
        line_steps::walk_any_length(dy, dx, [&](int i, int j) {
            visit(static_cast<i16>(x0 + sx * j), static_cast<i16>(y0 + sy * i));
        });
    }
}

// Plain stores of s over the major + 1 pixels of a line from at, majorstep
// bytes apart, each moved minorstep bytes a step of the minor axis. The
// steps are constants, so that each pixel is an addition, a shift and a
// store.
template <int majorstep, int minorstep>
void store_steps(u8* at, int major, int minor, u8 s)
{
    // The pixels come in order, so that the major step is one addition.
    line_steps::walk_within_screen(major, minor, [at, s](int, std::ptrdiff_t j) mutable {
        at[minorstep * j] = s;
        at += majorstep;
    });
}

// The pixels of step_line from (x0, y0) to (x1, y1), stored as plain bytes s:
// what plot gives them in write mode 0 when both ends lie in the clip
// window, without its clamping and its call a pixel.
void store_line(int x0, int y0, int x1, int y1, u8 s)
{
    constexpr int w = machine::screenwidth;
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const bool rightwards = x1 > x0, down = y1 > y0;
    u8* const at = machine::framebuffer() + w * y0 + x0;
    if (dy < dx) {
        (rightwards ? (down ? store_steps<1, w> : store_steps<1, -w>)
                    : (down ? store_steps<-1, w> : store_steps<-1, -w>))(at, dx, dy, s);
    } else {
        (down ? (rightwards ? store_steps<w, 1> : store_steps<w, -1>)
              : (rightwards ? store_steps<-w, 1> : store_steps<-w, -1>))(at, dy, dx, s);
    }
}

// Calls edge(a, b) for the edges of v, vertex i to i + 1 for i from 1 to
// v[0][0] - 2, as far as the list holds them.
template <class Edge>
void each_edge(const vertexlist& v, Edge edge)
{
    if (v.empty()) {
        return;
    }
    const int last = std::min<int>(v[0][0], static_cast<int>(v.size())) - 1;
    for (int i = 1; i < last; ++i) {
        edge(v[i], v[i + 1]);
    }
}

void append(vertexlist& v, i16 x, i16 y)
{
    v[v[0][0]] = {x, y};
    ++v[0][0];
}

// Draws the edge from the last vertex to (x, y) and stores (x, y).
void extend(vertexlist& v, i16 x, i16 y)
{
    const auto [lx, ly] = v[v[0][0] - 1];
    drawline(lx, ly, x, y, edge_colour);
    append(v, x, y);
}

// Closes the polygon and draws every edge a second time.
void close_and_restore(vertexlist& v)
{
    extend(v, v[1][0], v[1][1]);
    each_edge(v, [](const auto& a, const auto& b) { drawline(a[0], a[1], b[0], b[1], edge_colour); });
}

// Discards the keys typed before the input and starts the list afresh;
// false, with the input abandoned, when it cannot hold a closed polygon or
// no mouse could enter one.
bool start_input(vertexlist& v)
{
    flushkeys();
    if (v.empty()) {
        return false;
    }
    v[0][0] = 1;
    if (cap_of(v) < least_cap || !machine::mousedriverpresent()) {
        v[0][0] = abandoned;
        return false;
    }
    return true;
}

void enter(vertexlist& v, i16 how)
{
    if (how == 0) {
        polylines(v);
    } else {
        polyfreehand(v);
    }
}

void stamp(i16 x, i16 y, i16 colour, std::span<const i16> image, i16 brush)
{
    switch (brush) {
    case 1:
        rectangle(x - 1, y - 1, x + 1, y + 1, colour, colour, stylefilled);
        break;
    case 2:
        ellipse(x, y, 2, 2, colour, colour, stylefilled, fillinfo{});
        break;
    case 3:
        putimage(x, y, -1, -1, image, 0);
        break;
    default:
        plot(x, y, colour);
        break;
    }
}

// brushline's stamps one at a time, for any brush, mode and ends. Out of
// line, so that the plain stores of the single-pixel brush stay small.
[[gnu::noinline]] void stamp_line(i16 x0, i16 y0, i16 x1, i16 y1, std::span<const i16> image, i16 brush)
{
    const i16 colour = getbkg();
    step_line(x0, y0, x1, y1, [&](i16 x, i16 y) { stamp(x, y, colour, image, brush); });
}

} // namespace

vertexlist makevertexlist(i16 cap)
{
    vertexlist v(static_cast<std::size_t>(std::max<int>(cap, 0)) + 1);
    v[0] = {1, cap};
    return v;
}

namespace {

// One way of entering a polygon, enter(cap): the list started afresh, the
// edges drawn in exclusive-or as they come, the keys typed meanwhile
// discarded and the graphics state put back after.
template <class Enter>
void take_input(vertexlist& v, Enter enter)
{
    if (!start_input(v)) {
        return;
    }
    const gfxguard kept;
    setwmode(xor_mode);
    enter(cap_of(v));
    flushkeys();
}

} // namespace

void polylines(vertexlist& v)
{
    take_input(v, [&](int cap) {
        i16 b = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        dragline(b, x0, y0, x1, y1);
        append(v, x0, y0);
        extend(v, x1, y1);
        bool esc = false;
        while (v[0][0] < cap) {
            b = left;
            dragline(b, x0, y0, x1, y1);
            extend(v, x1, y1);
            esc = keys::is(readkey(), keys::esc);
            if (b == right || esc) {
                break;
            }
        }
        close_and_restore(v);
        if (esc) {
            v[0][0] = abandoned;
        }
    });
}

void polyfreehand(vertexlist& v)
{
    take_input(v, [&](int cap) {
        mouseshow();
        i16 b = 0, x = 0, y = 0;
        mousewaitdown(b, x, y, [] { return !readkey().empty(); });
        mousehide();
        if (b != left) {
            v[0][0] = abandoned;
            return;
        }
        append(v, x, y);
        while (v[0][0] < cap) {
            mousepos(b, x, y);
            if (b != left) {
                break;
            }
            const auto [lx, ly] = v[v[0][0] - 1];
            if (x != lx || y != ly) {
                extend(v, x, y);
            }
        }
        close_and_restore(v);
    });
}

void polyoutline(const vertexlist& v, std::span<const i16> image, i16 brush)
{
    each_edge(v, [&](const auto& a, const auto& b) { brushline(a[0], a[1], b[0], b[1], image, brush); });
}

void brushline(i16 x0, i16 y0, i16 x1, i16 y1, std::span<const i16> image, i16 brush)
{
    const gfxstate_t& g = gfxstate;
    if (brush == 0 && g.wmode == 0 && lineparts::bothwithin(x0, x1, g.clipx0, g.clipx1) &&
        lineparts::bothwithin(y0, y1, g.clipy0, g.clipy1)) {
        store_line(x0, y0, x1, y1, g.bkg);
        return;
    }
    stamp_line(x0, y0, x1, y1, image, brush);
}

void fill_polygon_rows(const vertexlist& v, const fillinfo& ff)
{
    std::array<span, table_rows> rows;
    for (int r = 0; r < table_rows; ++r) {
        rows[r] = {static_cast<i16>(r), lastcolumn, 0};
    }
    int miny = lastrow, maxy = 0;
    each_edge(v, [&](const auto& a, const auto& b) {
        // Every row between the ends is visited; a row off the screen has
        // no place in the table.
        const int top = std::max<int>(std::min(a[1], b[1]), 0);
        const int bottom = std::min<int>(std::max(a[1], b[1]), lastrow);
        if (top > bottom) {
            return;
        }
        miny = std::min(miny, top);
        maxy = std::max(maxy, bottom);
        step_line(a[0], a[1], b[0], b[1], [&](i16 x, i16 y) {
            if (y >= top && y <= bottom) {
                rows[y].x0 = std::min(rows[y].x0, x);
                rows[y].x1 = std::max(rows[y].x1, x);
            }
        });
    });
    if (miny <= maxy) {
        fillspans(std::span(rows).subspan(static_cast<std::size_t>(miny)), static_cast<i16>(maxy - miny + 1),
                  lastrow, 0, 0, ff);
    }
}

void polyfill(const fillinfo& ff, std::span<const i16> image, i16 how)
{
    const gfxguard kept;
    vertexlist v = makevertexlist(fill_cap);
    enter(v, how);
    if (v[0][0] == abandoned) {
        return;
    }
    fill_polygon_rows(v, ff);
    polyoutline(v, image, 0);
}

void polypoints(const fillinfo&, std::span<const i16>, i16 how)
{
    const gfxguard kept;
    const i16 colour = getfgd();
    vertexlist v = makevertexlist(points_cap);
    std::vector<std::array<i16, 2>> points;
    points.reserve(point_room);
    enter(v, how);
    if (v[0][0] == abandoned) {
        return;
    }
    bool overflow = false;
    each_edge(v, [&](const auto& a, const auto& b) {
        step_line(a[0], a[1], b[0], b[1], [&](i16 x, i16 y) {
            overflow = overflow || points.size() == point_room;
            if (!overflow) {
                points.push_back({x, y});
            }
        });
    });
    if (overflow) {
        beep();
        return;
    }
    for (const auto& [x, y] : points) {
        plot(x, y, colour);
    }
}

} // namespace pixola
