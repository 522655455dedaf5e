// The text console drawn into the frame buffer: 25 rows of 40 cells.
#include "platform/helpers/charset.h"
#include "platform/services/internal.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"

#include <algorithm>
#include <cstring>

namespace pixola {

namespace {

constexpr int rows = 25;
constexpr int columns = 40;

struct cursor {
    int row = 1, col = 1;
    std::uint8_t colour = 15;
    // The last character filled column 40 and moved the cursor on; a line
    // end asked for right after it must not move it again.
    bool wrapped = false;
};
// The one text position and colour shared by all the printing calls; rows and columns count from
// 1.
cursor console;

void draw_cell(int row, int col, unsigned char ch)
{
    auto* fb = machine::framebuffer();
    const auto& glyph = charset_8x8[ch];
    for (int y = 0; y < 8; ++y) {
        // Cell (2, 3) starts at 8 * 320 + 16 = 2576.
        auto* px = fb + (8 * (row - 1) + y) * machine::screenwidth + 8 * (col - 1);
        for (int x = 0; x < 8; ++x) {
            // Clear glyph bits are painted colour 0, so a character replaces whatever was in its
            // cell.
            px[x] = (glyph[y] & (0x80 >> x)) ? console.colour : 0;
        }
    }
}

// Moves every text row up by one and blanks the last.
void scroll()
{
    auto* fb = machine::framebuffer();
    constexpr int rowbytes = 8 * machine::screenwidth;
    // Source and destination overlap, which memmove allows and memcpy does not.
    std::memmove(fb, fb + rowbytes, static_cast<std::size_t>((rows - 1) * rowbytes));
    std::memset(fb + (rows - 1) * rowbytes, 0, rowbytes);
}

void newline()
{
    console.col = 1;
    if (console.row == rows) {
        scroll();
    } else {
        ++console.row;
    }
}

void put(unsigned char ch)
{
    draw_cell(console.row, console.col, ch);
    // Taken before newline changes the column; newline leaves the flag alone.
    console.wrapped = console.col == columns;
    if (console.wrapped) {
        newline();
    } else {
        ++console.col;
    }
}

} // namespace

namespace detail {

void console_reset() { console = cursor{}; }

// One cell back, for the rubout of inputline.
void console_back()
{
    // At the top left cell there is nowhere to go back to, so the cursor stays and that cell is
    // blanked.
    if (console.col > 1) {
        --console.col;
    } else if (console.row > 1) {
        --console.row;
        console.col = columns;
    }
    draw_cell(console.row, console.col, ' ');
    console.wrapped = false;
}

} // namespace detail

bool setgraphics()
{
    detail::poll();
    // A refused display returns before the frame buffer or the palette is touched.
    if (!host::current().opendisplay()) {
        return false;
    }
    std::memset(machine::framebuffer(), 0, machine::framebytes);
    detail::load_standard_palette();
    detail::display_opened();
    return true;
}

void clearscreen()
{
    detail::poll();
    std::memset(machine::framebuffer(), 0, machine::framebytes);
    // The text colour is kept, unlike in console_reset.
    console.row = console.col = 1;
    console.wrapped = false;
}

void textpos(int row, int column)
{
    detail::poll();
    console.row = std::clamp(row, 1, rows);
    console.col = std::clamp(column, 1, columns);
    console.wrapped = false;
}

void textcolour(int colour) { console.colour = static_cast<std::uint8_t>(colour & 255); }

void printtext(std::string_view text, bool endline)
{
    detail::poll();
    if (!text.empty()) {
        // Reported before drawing, while the cursor still stands where the text begins.
        host::trace().ontext(console.row, console.col, console.colour, text);
        console.wrapped = false;
    }
    for (char ch : text) {
        put(static_cast<unsigned char>(ch));
    }
    // Forty characters from column 1 with a line end leave the cursor at the start of the next
    // row, with no blank row between.
    if (endline && !console.wrapped) {
        newline();
    }
    console.wrapped = false;
}

void printcells(std::string_view text)
{
    detail::poll();
    // Cells from the cursor to the bottom right corner, both included: row 24, column 40 gives 40
    // + 0 + 1 = 41. Longer text is cut.
    const auto room = static_cast<std::size_t>((rows - console.row) * columns + columns - console.col + 1);
    text = text.substr(0, std::min(text.size(), room));
    if (!text.empty()) {
        host::trace().ontext(console.row, console.col, console.colour, text);
    }
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Going through put here would wrap and scroll the screen; drawing directly leaves the
        // cursor on the last cell.
        if (console.row == rows && console.col == columns) {
            draw_cell(rows, columns, c);
        } else {
            put(c);
        }
    }
    console.wrapped = false;
}

int cursorrow() { return console.row; }

int cursorcol() { return console.col; }

} // namespace pixola
