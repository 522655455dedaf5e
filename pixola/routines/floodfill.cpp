// Run-based exploration for the two flood fills. Marking a run on the screen
// is what keeps it from being found again, so no visited map is needed; the
// runs are painted only at the end, by the span painter, so that any fill
// style applies.
#include "pixola/routines/floodfill.h"

#include "pixola/core/bytewords.h"
#include "pixola/core/gfxstate.h"
#include "pixola/core/pixels.h"
#include "platform/services/keycodes.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace pixola {
namespace {

using machine::lastcolumn;
using machine::lastrow;
// Room for the common fills before the stores first have to grow.
constexpr std::size_t seed_room = 401;
constexpr std::size_t span_room = 2001;

// The pixels a fill's run is made of: those of colour (matches_equal) or
// those that are not (!matches_equal), their run on a row widened by the
// scans that stop at the first pixel that does not belong.
template <bool Equal, void (*SeekLeft)(i16&, i16), void (*SeekRight)(i16&, i16)>
struct run_rule {
    u8 colour;
    static constexpr bool matches_equal = Equal;
    static void extend(i16& xl, i16& xr, i16 row)
    {
        SeekLeft(xl, row);
        SeekRight(xr, row);
    }
};

// A floodfill run: pixels of the colour being replaced, steered by the fgd
// scans (fgd holds that colour during the exploration).
using same_colour = run_rule<true, seekleftfgd, seekrightfgd>;
// A borderfill run: pixels that are not the border colour bkg.
using not_border = run_rule<false, seekleftbkg, seekrightbkg>;

template <class Rule>
bool matches(const Rule& rule, u8 pixel)
{
    return (pixel == rule.colour) == Rule::matches_equal;
}

// The pixels of an on-screen row. The scans read them straight from the
// frame buffer: they read every pixel of a wide area about three times, and
// a run-time read per pixel would poll the host each time.
const u8* screen_row(int y) { return machine::framebuffer() + machine::screenwidth * y; }

// The first column from i on, at most last + 1, whose pixel does not match
// the rule (over) or does (!over).
template <class Rule>
int skip(const Rule& rule, const u8* row, int i, int last, bool over)
{
    return byte_words::run_end(row, i, last, rule.colour, over == Rule::matches_equal);
}

// Pushes one seed per matching run of row y between columns from and to,
// each with the parent run pl..pr; the rest of a run is skipped once seeded.
template <class Rule>
void scan(const Rule& rule, seedstack& stack, int y, int from, int to, int dy, i16 pl, i16 pr)
{
    const u8* row = screen_row(y);
    const int last = std::min(to, lastcolumn);
    int i = skip(rule, row, std::max(from, 0), last, false);
    while (i <= last) {
        stack.push_back({static_cast<i16>(i), static_cast<i16>(y), static_cast<i16>(dy), pl, pr});
        i = skip(rule, row, skip(rule, row, i, last, true), last, false);
    }
}

// The run's line in write mode 0, as drawline draws it: both ends clamped
// to the clip window, then one block of the mark colour.
void mark_run(i16 xl, i16 xr, i16 row, u8 mark)
{
    i16 y = row;
    clamppoint(xl, y);
    y = row;
    clamppoint(xr, y);
    const int from = std::min(xl, xr), to = std::max(xl, xr);
    std::memset(machine::framebuffer() + machine::screenwidth * y + from, mark,
                static_cast<std::size_t>(to - from + 1));
}

template <class Rule>
void explore(const Rule& rule, i16 mark, seedstack& stack, spanlist& list)
{
    if (stack.empty()) {
        return;
    }
    const fillseed e = stack.back();
    stack.pop_back();
    // The fills only push seeds on the screen; one from elsewhere has no run.
    if (e.x < 0 || e.x > lastcolumn || e.y < 0 || e.y > lastrow) {
        return;
    }
    i16 xl = e.x, xr = e.x;
    const i16 row = e.y;
    // A seed whose pixel was marked since it was pushed was reached through
    // another of its run's neighbours, and the run is recorded already; a
    // second, one-pixel record would be painted again over the run (in a
    // horizontal gradient, in the wrong colour). Only the fill's own seed,
    // with its empty parent, may start on a pixel that does not match.
    const bool fresh = matches(rule, screen_row(row)[e.x]) || e.pl > e.pr;
    Rule::extend(xl, xr, row);
    mark_run(xl, xr, row, static_cast<u8>(mark));
    if (fresh) {
        list.push_back({row, xl, xr});
    }

    const int ahead = row + e.dy;
    if (ahead >= 0 && ahead <= lastrow) {
        scan(rule, stack, ahead, xl, xr, e.dy, xl, xr);
    }
    // Back towards the parent only where the parent run did not reach:
    // the parent already saw the columns it covered.
    const int back = row - e.dy;
    if (back >= 0 && back <= lastrow) {
        scan(rule, stack, back, xl, e.pl - 1, -e.dy, xl, xr);
        scan(rule, stack, back, e.pr + 1, xr, -e.dy, xl, xr);
    }
}

// Steps until the area is explored or Esc is read; false after Esc. The
// keyboard is read once between two steps, and nowhere else.
template <class Step>
bool explore_area(i16 x, i16 y, spanlist& list, Step step)
{
    // The seed row is explored upwards first; its parent run is empty, so
    // the two scans back together cover the whole run.
    seedstack stack;
    stack.reserve(seed_room);
    stack.push_back({x, y, -1, static_cast<i16>(x + 1), static_cast<i16>(x - 1)});
    list.reserve(span_room);
    std::string key;
    while (!keys::is(key, keys::esc) && !stack.empty()) {
        step(stack, list);
        key = readkeybusy();
    }
    return !keys::is(key, keys::esc);
}

// The painter's order (y, then x0, then x1) made by counting: two stable
// passes over the on-screen fields, linear in the number of runs whatever
// order the exploration found them in. Runs of one row never share a
// column (each is marked when it is recorded, and a marked pixel never
// matches again), so x1 never decides. The list is then handed over as an
// ordered one, so the painter neither checks nor sorts it.
void sort_by_rows(spanlist& list)
{
    const auto before = [](const span& a, const span& b) {
        return a.y != b.y ? a.y < b.y : a.x0 != b.x0 ? a.x0 < b.x0 : a.x1 < b.x1;
    };
    if (std::is_sorted(list.begin(), list.end(), before)) {
        return; // a fill seeded at the top often finds its runs in order
    }
    spanlist other(list.size());
    std::array<int, machine::screenwidth + 1> starts{};
    const auto pass = [&](auto field) {
        starts.fill(0);
        for (const span& s : list) {
            ++starts[static_cast<std::size_t>(field(s)) + 1];
        }
        for (std::size_t i = 1; i < starts.size(); ++i) {
            starts[i] += starts[i - 1];
        }
        for (const span& s : list) {
            other[static_cast<std::size_t>(starts[static_cast<std::size_t>(field(s))]++)] = s;
        }
        list.swap(other);
    };
    pass([](const span& s) { return s.x0; });
    pass([](const span& s) { return s.y; });
}

void paint(spanlist& list, i16 x, i16 y, const fillinfo& ff)
{
    // Every run lies on the screen with x0 <= x1: the seeds do, and the
    // scans stay inside the screen.
    sort_by_rows(list);
    fillorderedspans(list, x, y, ff);
}

i16 onscreen(i16 v, int last) { return static_cast<i16>(std::clamp<int>(v, 0, last)); }

} // namespace

void floodstep(seedstack& stack, spanlist& list)
{
    // The runs are marked by block stores, which is what write mode 0
    // would do; the caller's write mode is never touched.
    const i16 target = getfgd();
    const auto mark = static_cast<i16>(target == 255 ? 0 : target + 1);
    explore(same_colour{static_cast<u8>(target)}, mark, stack, list);
}

void borderstep(seedstack& stack, spanlist& list)
{
    setwmode(0);
    const i16 border = getbkg();
    explore(not_border{static_cast<u8>(border)}, border, stack, list);
}

void floodfill(i16 x, i16 y, const fillinfo& ff)
{
    x = onscreen(x, lastcolumn);
    y = onscreen(y, lastrow);
    spanlist list;
    bool done = false;
    {
        const gfxguard kept;
        setfgd(getpixel(x, y));
        done = explore_area(x, y, list, floodstep);
    }
    if (done) {
        paint(list, x, y, ff);
    }
}

void borderfill(i16 x, i16 y, const fillinfo& ff)
{
    x = onscreen(x, lastcolumn);
    y = onscreen(y, lastrow);
    spanlist list;
    if (explore_area(x, y, list, borderstep)) {
        paint(list, x, y, ff);
    }
}

} // namespace pixola
