/*
 * Draws the bar in text row 25, over the picture's last eight pixel rows, and asks its questions
 * there. print goes through open, which keeps those rows the first time, and hide puts them back.
 * print also remembers its cells, which at uses to turn a click into a command. The colours are
 * worked out from the current palette at each drawing.
 */
#include "apps/workbench/bar.h"

#include "pixola/devices/mouse.h"
#include "pixola/devices/palette.h"
#include "pixola/tools/lineedit.h"
#include "platform/services/keycodes.h"
#include "platform/services/runtime.h"

#include <algorithm>
#include <iostream>

namespace workbench {

namespace {

namespace keys = pixola::keys;

constexpr int bar_row = 25;
constexpr int last_col = 39; // a character in column 40 of the last row would scroll the console
constexpr int fullblock = 219;

// Pads with spaces or cuts, so the result is exactly width long.
std::string fit(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

} // namespace

int distance(const std::uint8_t* dac, int a, int b)
{
    // The square is enough for comparing and needs no root: (0,0,0) and (63,63,63) are 3 * 3969 =
    // 11907 apart.
    int d = 0;
    for (int k = 0; k < 3; ++k) {
        const int v = dac[3 * a + k] - dac[3 * b + k];
        d += v * v;
    }
    return d;
}

inks inks_of(const std::uint8_t* dac)
{
    inks in{15, 14};
    // Starting at -1 lets colour 1 win even when all colours are equal. Ties go to the lower
    // number.
    int best = -1;
    for (int c = 1; c < 256; ++c) {
        if (const int d = distance(dac, c, 0); d > best) {
            best = d;
            in.plain = c;
        }
    }
    best = -1;
    for (int c = 1; c < 256; ++c) {
        // The nearer of the two counts. On one channel with paper 0 and plain 63, 30 scores
        // min(900, 1089) = 900 and 50 only min(2500, 169) = 169.
        if (const int d = std::min(distance(dac, c, 0), distance(dac, c, in.plain)); d > best) {
            best = d;
            in.lit = c;
        }
    }
    return in;
}

inks bar_inks()
{
    pixola::palstring dac(pixola::palbytes, '\0');
    pixola::getpal(dac);
    return inks_of(reinterpret_cast<const std::uint8_t*>(dac.data()));
}

void bar::open()
{
    // While the bar is up the screen holds the bar itself, and grabbing again would lose the
    // picture's row.
    if (!up_) {
        pixola::grabimage(0, 192, 319, 199, row_, 0);
        up_ = true;
    }
    pixola::textcolour(0);
    pixola::textpos(bar_row, 1);
    pixola::printtext(std::string(last_col, ' '), false);
}

void bar::print(const std::vector<cell>& cells)
{
    open();
    for (const cell& c : cells) {
        pixola::textpos(bar_row, c.col);
        pixola::textcolour(c.colour);
        // Cuts at column 39: a cell at 38 has room for 2 characters. A column above 40 would make
        // the count wrap to a huge one.
        pixola::printtext(c.text.substr(0, static_cast<std::size_t>(last_col + 1 - c.col)), false);
    }
    cells_ = cells;
}

void bar::show(const settings& s, act tool, bool unsaved)
{
    const inks in = bar_inks();
    std::vector<cell> cells;
    if (!message_.empty()) {
        cells.push_back({1, message_, in.plain, std::nullopt});
        message_.clear();
        print(cells);
        return;
    }
    int col = 1;
    // The cells from column 22 on are fixed, so the letters and the two colour blocks must end by
    // 21, which leaves room for 19 letters.
    for (const command& c : commands()) {
        if (c.letter != 0) {
            cells.push_back({col++, std::string(1, c.letter), c.what == tool ? in.lit : in.plain, c.what});
        }
    }
    const std::string block(1, static_cast<char>(fullblock));
    cells.push_back({col++, block, s.fgd, act::picker});
    cells.push_back({col, block, s.bkg, act::picker});
    cells.push_back({22, fit(style_name(s.style), 4), in.plain, act::style});
    const std::string fill = fill_name(s.fill) + (s.dither ? "d" : "-") + (s.reverse ? "r" : "-");
    cells.push_back({27, fill, in.plain, act::fill});
    cells.push_back({34, "m" + std::to_string(s.wmode), in.plain, act::wmode});
    cells.push_back({36, "p" + std::to_string(s.pattern), in.plain, act::pattern});
    cells.push_back({38, unsaved ? "*" : " ", in.lit, std::nullopt});
    cells.push_back({39, "?", in.plain, act::help});
    print(cells);
}

void bar::hide()
{
    if (up_) {
        pixola::pastimage(0, 192, row_, 0);
        up_ = false;
    }
}

void bar::message(const std::string& text)
{
    message_ = text;
    std::cerr << "pixola-workbench: " << text << '\n';
}

std::optional<act> bar::at(int x) const
{
    // Characters are 8 pixels wide and columns count from 1, so x = 175 is column 22. Only x is
    // tested; the row is the caller's matter.
    const int col = x / 8 + 1;
    for (const cell& c : cells_) {
        if (col >= c.col && col < c.col + static_cast<int>(c.text.size())) {
            return c.what;
        }
    }
    return std::nullopt;
}

std::optional<std::string> bar::ask(const std::string& prompt, std::string text)
{
    const inks in = bar_inks();
    print({{1, prompt, in.lit, std::nullopt}});
    // One blank follows the prompt: 7 characters put the field at column 9, 31 wide. A prompt of
    // up to 37 leaves at least one column.
    const int col = static_cast<int>(prompt.size()) + 2;
    const auto width = static_cast<std::size_t>(last_col + 1 - col);
    if (text.size() > width) {
        text.clear(); // a name cut to the field would be another name
    }
    text.resize(width, ' ');
    pixola::textcolour(in.plain);
    pixola::i16 exitcode = 0;
    pixola::editline(exitcode, bar_row, static_cast<pixola::i16>(col), text);
    if (exitcode == pixola::editcancel) {
        return std::nullopt;
    }
    // Takes off the padding. A blank field gives npos + 1 = 0 and so an empty string, which is
    // distinct from a cancelled one.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

bool bar::confirm(const std::string& question)
{
    const inks in = bar_inks();
    print({{1, question, in.lit, std::nullopt}});
    // A button still held from an earlier click would otherwise answer the question.
    pixola::mousewaitup();
    for (;;) {
        const std::string k = pixola::readkey();
        pixola::i16 b = 0, x = 0, y = 0;
        pixola::mousepos(b, x, y);
        if (!k.empty()) {
            return k == "y" || k == "Y";
        }
        if (b != 0) {
            // Waits for the release so that this click is not seen again by whatever reads the
            // mouse next.
            pixola::mousewaitup();
            return b == 1;
        }
    }
}

} // namespace workbench
