// growthplot GROWTH.tsv OUT.png: the growth plot of bench/growth.sh, drawn
// with pixola a panel at a time (two to a 320 x 200 screen) and written out
// at twice the size. Each line of GROWTH.tsv after its heading is
//     panel title <TAB> work <TAB> who <TAB> nanoseconds
// where who is "pixola" or a peer (or the memset floor). A panel shows, on
// log-log axes, pixola's time and the least time of the others at each work
// size, and the slopes n and n log n drawn from pixola's first point.
#include "bench/plot/pagepng.h"
#include "pixola/core/font.h"
#include "pixola/core/gfxstate.h"
#include "pixola/core/pixels.h"
#include "pixola/routines/rectangle.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using pixola::i16;

// Turns a table of timings into a page of log-log panels. read_panels groups the lines by title,
// render draws two panels at a time on the one shared screen and copies each finished screen into
// the page, and a strip with the key comes last. run_plot drives this, reading the input before it
// sets up the screen and calling colours() before render. The enum values index the colour table,
// and colours() fills them in this order, so the two must change together.
enum colour : i16 { paper = 1, ink, grid, mine, theirs, slope };

void colours()
{
    const unsigned char table[][3] = {{63, 63, 63}, {0, 0, 0},   {54, 54, 54},
                                      {8, 24, 48},  {56, 32, 8}, {40, 40, 40}};
    for (int i = 0; i < 6; ++i) {
        pixola::machine::dacwrite(paper + i, table[i][0], table[i][1], table[i][2]);
    }
}

struct panel {
    std::string title;
    // Ordered by work, so begin() is the smallest size and walking the map joins the points from
    // left to right.
    std::map<double, double> ours, best; // work -> ns
};

// A new panel starts when the title differs from the last panel's, so lines of one panel must
// stand together; a title that comes back later opens a second panel.
std::vector<panel> read_panels(std::istream& in)
{
    std::vector<panel> panels;
    std::string line;
    std::getline(in, line); // heading
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string title, work, who, ns;
        if (!std::getline(fields, title, '\t') || !std::getline(fields, work, '\t') ||
            !std::getline(fields, who, '\t') || !std::getline(fields, ns, '\t')) {
            continue;
        }
        if (panels.empty() || panels.back().title != title) {
            panels.push_back({title, {}, {}});
        }
        auto& series = who == "pixola" ? panels.back().ours : panels.back().best;
        const double x = std::stod(work), t = std::stod(ns);
        // Zero and negative values have no place on a log axis. The panel has been added by now,
        // so it can end up empty, which draw_panel allows for.
        if (x <= 0 || t <= 0) {
            continue;
        }
        auto [it, fresh] = series.try_emplace(x, t);
        // Several peers can share a work size: times of 80 and 50 at size 100 leave 50.
        if (!fresh) {
            it->second = std::min(it->second, t);
        }
    }
    return panels;
}

// Stops at the first character whose 8-pixel cell would pass the right edge, so 40 characters fit
// from x = 0.
void text(int x, int y, const std::string& s, i16 fg)
{
    pixola::setfgd(fg);
    pixola::setbkg(paper);
    for (std::size_t i = 0; i < s.size() && x + 8 <= 320; ++i, x += 8) {
        pixola::gchar(static_cast<i16>(x), static_cast<i16>(y), static_cast<unsigned char>(s[i]));
    }
}

void line(double x0, double y0, double x1, double y1, i16 c)
{
    pixola::drawline(static_cast<i16>(std::lround(x0)), static_cast<i16>(std::lround(y0)),
                     static_cast<i16>(std::lround(x1)), static_cast<i16>(std::lround(y1)), c);
}

std::string time_label(int decade)
{
    static const char* names[] = {"1ns",   "10ns", "100ns", "1us",   "10us",
                                  "100us", "1ms",  "10ms",  "100ms", "1s"};
    return decade >= 0 && decade <= 9 ? names[decade] : "?";
}

std::string work_label(int decade)
{
    static const char* names[] = {"1", "10", "100", "1k", "10k", "100k", "1M"};
    return decade >= 0 && decade <= 6 ? names[decade] : "?";
}

// One panel in rows y .. y + 99 of the screen.
void draw_panel(int y, const panel& p)
{
    constexpr int left = 48, right = 312, top = 12, bottom = 84;
    std::vector<double> xs, ts;
    for (const auto* s : {&p.ours, &p.best}) {
        for (const auto& [x, t] : *s) {
            xs.push_back(x), ts.push_back(t);
        }
    }
    if (xs.empty()) {
        return;
    }
    const double x0 = std::log10(*std::min_element(xs.begin(), xs.end()));
    double x1 = std::log10(*std::max_element(xs.begin(), xs.end()));
    // A single work size would make the range 0, and X would divide by it, so the axis is widened
    // to one decade.
    if (x1 - x0 < 1e-9) {
        x1 = x0 + 1;
    }
    // The time axis is rounded out to whole decades: 30 to 4000 ns gives t0 = 1 and t1 = 4. The
    // work axis keeps the exact ends of the data.
    const double t0 = std::floor(std::log10(*std::min_element(ts.begin(), ts.end())));
    double t1 = std::ceil(std::log10(*std::max_element(ts.begin(), ts.end())));
    if (t1 <= t0) {
        t1 = t0 + 1;
    }
    // With x0 = 2 and x1 = 4, a work of 1000 falls halfway, at 48 + 0.5 * 264 = 180. Y subtracts
    // because screen rows count downwards.
    const auto X = [&](double x) { return left + (std::log10(x) - x0) / (x1 - x0) * (right - left); };
    const auto Y = [&](double t) { return y + bottom - (std::log10(t) - t0) / (t1 - t0) * (bottom - top); };
    text(0, y + 1, p.title.substr(0, 40), ink);
    for (int d = static_cast<int>(t0); d <= static_cast<int>(t1); ++d) {
        line(left, Y(std::pow(10, d)), right, Y(std::pow(10, d)), grid);
        text(0, static_cast<int>(Y(std::pow(10, d))) - 4, time_label(d), ink);
    }
    for (int d = static_cast<int>(std::ceil(x0)); d <= static_cast<int>(std::floor(x1)); ++d) {
        line(X(std::pow(10, d)), y + top, X(std::pow(10, d)), y + bottom, grid);
        const std::string label = work_label(d);
        // Centred on its line but held inside the screen. At X = 312 the label "10k" would start
        // at 300 and text() would drop the k; the clamp moves it to 296.
        text(std::clamp(static_cast<int>(X(std::pow(10, d))) - 4 * static_cast<int>(label.size()), 0,
                        320 - 8 * static_cast<int>(label.size())),
             y + bottom + 3, label, ink);
    }
    pixola::rectangle(left, static_cast<i16>(y + top), right, static_cast<i16>(y + bottom), ink, ink, 1);
    // n and n log n from pixola's first point, dotted and cut at the frame.
    if (!p.ours.empty()) {
        const auto [ax, at] = *p.ours.begin();
        const double bx = std::pow(10, x1);
        // The plus turns each lambda into a plain function pointer, giving the list one type.
        // max(n, 2.0) keeps the logarithm at 1 or more, so f(ax) is not 0 when the first size is
        // 1.
        for (const auto f :
             {+[](double n) { return n; }, +[](double n) { return n * std::log2(std::max(n, 2.0)); }}) {
            for (int k = 0; k <= 200; ++k) {
                // Steps are even on the log axis, and dividing by f(ax) makes both curves pass
                // through the first point. From 50 ns at size 100, size 1000 gives 500 for n and
                // 750 for n log n.
                const double x = ax * std::pow(bx / ax, k / 200.0), t = at * f(x) / f(ax);
                const double px = X(x), py = Y(t);
                if (k % 2 == 0 && py >= y + top && py <= y + bottom) {
                    pixola::plot(static_cast<i16>(std::lround(px)), static_cast<i16>(std::lround(py)), slope);
                }
            }
        }
    }
    // Pixola's series comes second so that it lies on top where the two meet.
    for (const auto& [series, c] : {std::pair{&p.best, theirs}, std::pair{&p.ours, mine}}) {
        for (auto it = series->begin(); it != series->end(); ++it) {
            const double px = X(it->first), py = Y(it->second);
            if (it != series->begin()) {
                const auto before = std::prev(it);
                line(X(before->first), Y(before->second), px, py, c);
                line(X(before->first), Y(before->second) + 1, px, py + 1, c);
            }
            pixola::rectangle(static_cast<i16>(px - 1), static_cast<i16>(py - 1), static_cast<i16>(px + 1),
                              static_cast<i16>(py + 1), c, c, 2);
        }
    }
}

std::vector<unsigned char> render(const std::vector<panel>& panels)
{
    std::vector<unsigned char> page;
    for (std::size_t i = 0; i < panels.size(); i += 2) {
        pixola::rectangle(0, 0, 319, 199, paper, paper, 2);
        draw_panel(0, panels[i]);
        if (i + 1 < panels.size()) {
            draw_panel(100, panels[i + 1]);
        }
        // The screen is reused, so it is copied out before the next pair is drawn. An odd last
        // panel leaves the lower half blank.
        page.insert(page.end(), pixola::machine::framebuffer(), pixola::machine::framebuffer() + 64000);
    }
    // The key.
    pixola::rectangle(0, 0, 319, 199, paper, paper, 2);
    pixola::rectangle(0, 2, 7, 7, mine, mine, 2);
    text(10, 0, "pixola", ink);
    pixola::rectangle(70, 2, 77, 7, theirs, theirs, 2);
    text(80, 0, "best peer/floor", ink);
    for (int x = 212; x < 226; x += 2) {
        pixola::plot(static_cast<i16>(x), 4, slope);
    }
    text(228, 0, "n, nlogn", ink);
    // Only the top 12 rows are kept: three panels make a page of 2 * 200 + 12 = 412 rows.
    page.insert(page.end(), pixola::machine::framebuffer(), pixola::machine::framebuffer() + 320 * 12);
    return page;
}

} // namespace

int main(int argc, char** argv)
{
    return plot::run_plot(argc, argv, "growthplot", "GROWTH.tsv", colours, read_panels, render);
}
