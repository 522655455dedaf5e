// perfplot ROWS.tsv OUT.png: the ratio plot of the benchmark table, drawn
// with pixola on its own 320 x 200 screen a band at a time and written out
// at twice the size. Each line of ROWS.tsv is
//     label <TAB> time / memset <TAB> peer time / memset or "-" <TAB> ok|miss|-
// One bar per row on a log scale of the memset time; the memset line and
// each row's best peer are marked.
#include "bench/plot/pagepng.h"
#include "pixola/core/font.h"
#include "pixola/core/gfxstate.h"
#include "pixola/core/pixels.h"
#include "pixola/routines/rectangle.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using pixola::i16;

// Draws one bar per benchmark row on a log axis and stacks the results into a single page.
// read_rows keeps the rows in input order; render draws them on the one shared screen, copies each
// band out before starting the next, and adds the legend once the rows are done. header and
// draw_row place the decade lines by labelw and per_decade, and xof() turns a ratio into a column
// on the same scale.
struct row {
    std::string label;
    double ratio = 0;
    std::optional<double> peer;
    std::string verdict;
};

// Colours set in the colour table, six bits each.
enum colour : i16 { paper = 1, ink, grid, good, bad, plain, peer_mark, memset_mark };

void colours()
{
    const unsigned char table[][3] = {{63, 63, 63}, {0, 0, 0},    {52, 52, 52}, {12, 44, 16},
                                      {54, 14, 10}, {20, 32, 50}, {0, 0, 0},    {40, 20, 50}};
    for (int i = 0; i < 8; ++i) {
        pixola::machine::dacwrite(paper + i, table[i][0], table[i][1], table[i][2]);
    }
}

constexpr int rowh = 10, headh = 20, labelw = 124, bar_end = 316;
constexpr double lowest = 0.1;
// 192 columns over 6 decades make 32 per decade, covering ratios from 0.1 to 100,000.
constexpr int decades = 6, per_decade = (bar_end - labelw) / decades;

// Ratio 1 lands on 124 + 32 = 156 and 10 on 188. Values below 0.1 are raised to it, which also
// keeps zero away from the logarithm, and values above 100,000 stop at bar_end.
int xof(double ratio)
{
    const double r = std::max(ratio, lowest);
    return std::min(bar_end, labelw + static_cast<int>(std::lround(std::log10(r / lowest) * per_decade)));
}

void text(int x, int y, const std::string& s, i16 fg, i16 bg)
{
    pixola::setfgd(fg);
    pixola::setbkg(bg);
    for (std::size_t i = 0; i < s.size() && x + 8 <= 320; ++i, x += 8) {
        pixola::gchar(static_cast<i16>(x), static_cast<i16>(y), static_cast<unsigned char>(s[i]));
    }
}

void vline(int x, int y0, int y1, i16 c)
{
    pixola::drawline(static_cast<i16>(x), static_cast<i16>(y0), static_cast<i16>(x), static_cast<i16>(y1), c);
}

void header(int y)
{
    text(0, y, "time / memset", ink, paper);
    for (int d = 0; d <= decades; d += 1) {
        const int x = labelw + d * per_decade;
        const std::string mark = d == 0 ? ".1" : (d == 1 ? "1" : "1e" + std::to_string(d - 1));
        // The last mark belongs at 316, where text() would have no room for a character; min moves
        // "1e5" back to 296.
        text(std::min(x, 320 - 8 * static_cast<int>(mark.size())), y + 2, mark, ink, paper);
        vline(x, y + 11, y + headh - 1, ink);
    }
}

void draw_row(int y, const row& r)
{
    text(0, y + 1, r.label.substr(0, 15), ink, paper);
    // Later drawing covers earlier: grid, bar, memset line, then peer, so the marks stay visible
    // over the bar.
    for (int d = 0; d <= decades; ++d) {
        vline(labelw + d * per_decade, y, y + rowh - 1, grid);
    }
    // A verdict other than ok or miss, an empty one included, gets the plain colour.
    const i16 fill = r.verdict == "ok" ? good : (r.verdict == "miss" ? bad : plain);
    pixola::rectangle(labelw, y + 2, xof(r.ratio), y + rowh - 3, fill, fill, 2);
    vline(xof(1.0), y, y + rowh - 1, memset_mark);
    if (r.peer) {
        const int x = xof(*r.peer);
        vline(x, y, y + rowh - 1, peer_mark);
        vline(std::min(x + 1, bar_end), y, y + rowh - 1, peer_mark);
    }
}

void legend(int y)
{
    pixola::rectangle(0, y + 2, 7, y + 7, good, good, 2);
    text(10, y, "goal met", ink, paper);
    pixola::rectangle(90, y + 2, 97, y + 7, bad, bad, 2);
    text(100, y, "missed", ink, paper);
    vline(166, y, y + 9, memset_mark);
    text(170, y, "memset", ink, paper);
    vline(230, y, y + 9, peer_mark);
    vline(231, y, y + 9, peer_mark);
    text(236, y, "peer", ink, paper);
}

std::vector<row> read_rows(std::istream& in)
{
    std::vector<row> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        row r;
        std::string ratio, peer;
        if (!std::getline(fields, r.label, '\t') || !std::getline(fields, ratio, '\t')) {
            continue;
        }
        // These two fields may be missing: a failed getline leaves the string empty, which means
        // no peer mark and the plain colour.
        std::getline(fields, peer, '\t');
        std::getline(fields, r.verdict, '\t');
        r.ratio = std::stod(ratio);
        if (!peer.empty() && peer != "-") {
            r.peer = std::stod(peer);
        }
        rows.push_back(r);
    }
    return rows;
}

// Draws band after band of 200 rows into one tall picture of palette indices.
std::vector<unsigned char> render(const std::vector<row>& rows)
{
    std::vector<unsigned char> page;
    std::size_t next = 0;
    bool legenddone = false;
    for (int band = 0; !legenddone; ++band) {
        pixola::rectangle(0, 0, 319, 199, paper, paper, 2);
        int y = 0;
        if (band == 0) {
            header(0);
            y = headh;
        }
        // The first band holds (200 - 20) / 10 = 18 rows under the header, later ones up to 20.
        for (; next < rows.size() && y + rowh <= 200; ++next, y += rowh) {
            draw_row(y, rows[next]);
        }
        // The legend needs 14 rows. After 16 bars in the first band y is 180 and it ends at 194;
        // after 17 it would reach 204, so the loop makes one more band for the legend alone.
        if (next == rows.size() && y + rowh + 4 <= 200) {
            legend(y + 4);
            y += rowh + 4;
            legenddone = true;
        }
        // Copies just the rows used, so bands join without a gap.
        page.insert(page.end(), pixola::machine::framebuffer(), pixola::machine::framebuffer() + 320 * y);
    }
    return page;
}

} // namespace

int main(int argc, char** argv)
{
    return plot::run_plot(argc, argv, "perfplot", "ROWS.tsv", colours, read_rows, render);
}
