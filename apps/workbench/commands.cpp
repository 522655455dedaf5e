/*
 * Ties each action to its key and its texts in one constant table, which the lookups search from
 * the top. They return pointers into that table, valid for the whole run, or null when no row
 * matches. The two tests at the end don't read the table: they compare positions in act, so they
 * depend on its order.
 */
#include "apps/workbench/commands.h"

#include "platform/services/keycodes.h"

#include <cctype>

namespace workbench {

namespace {

namespace keys = pixola::keys;

std::string letter(char c) { return std::string(1, c); }
std::string ctrl(char c) { return std::string(1, keys::ctrl(c)); }

// The help page lists the rows in this order, down its left column and then its right. Each row
// needs a key of its own, as the first match wins, and a keyname of at most four characters to
// leave a gap in the help's five-column field.
const command table[] = {
    {act::box, letter('b'), "B", "box", 'B'},
    {act::round_box, letter('r'), "R", "round box", 'R'},
    {act::ellipse, letter('e'), "E", "ellipse", 'E'},
    {act::line, letter('l'), "L", "line", 'L'},
    {act::freehand, letter('h'), "H", "freehand", 'H'},
    {act::closed_freehand, letter('c'), "C", "closed freeh.", 'C'},
    {act::polygon, letter('p'), "P", "polygon", 'P'},
    {act::airbrush, letter('a'), "A", "airbrush", 'A'},
    {act::pencil, letter('.'), ".", "pencil", '.'},
    {act::straight_line, letter('L'), "Sh+L", "straight line", 0},
    {act::square_box, letter('B'), "Sh+B", "square box", 0},
    {act::stamp, letter('/'), "/", "brush", '/'},
    {act::flood, letter('f'), "F", "flood fill", 'F'},
    {act::border, letter('o'), "O", "border fill", 'O'},
    {act::text, letter('t'), "T", "text", 'T'},
    {act::rotate, letter('y'), "Y", "rotate pal.", 'Y'},
    {act::cycle, letter('v'), "V", "cycle pal.", 'V'},
    {act::image_edit, letter('i'), "I", "image editor", 'I'},
    {act::designer, letter('d'), "D", "designer", 'D'},
    {act::dropper, letter(','), ",", "eyedropper", ','},
    {act::picker, letter('k'), "K", "colours", 'K'},
    {act::style, letter('s'), "S", "style", 0},
    {act::fill, letter('g'), "G", "fill kind", 0},
    {act::fill_back, letter('G'), "Sh+G", "fill back", 0},
    {act::dither, letter('x'), "X", "dither", 0},
    {act::reverse, letter('j'), "J", "reverse", 0},
    {act::wmode, letter('m'), "M", "write mode", 0},
    {act::pattern, letter('n'), "N", "pattern", 0},
    {act::poly_input, letter('w'), "W", "poly clk/drag", 0},
    {act::brush, letter('u'), "U", "poly brush", 0},
    {act::spray, letter('q'), "Q", "spray 1/range", 0},
    {act::zoom, letter('z'), "Z", "zoom on/off", 0},
    {act::zoom_in, letter('+'), "+", "zoom in", 0},
    {act::zoom_out, letter('-'), "-", "zoom out", 0},
    {act::grid, letter('#'), "#", "zoom grid", 0},
    {act::undo, ctrl('z'), "^Z", "undo", 0},
    {act::redo, ctrl('y'), "^Y", "redo", 0},
    {act::save, ctrl('s'), "^S", "save PCX", 0},
    {act::saveas, ctrl('w'), "^W", "save as", 0},
    {act::export_png, ctrl('e'), "^E", "export PNG", 0},
    {act::open, ctrl('o'), "^O", "open PCX", 0},
    {act::blank, ctrl('n'), "^N", "new picture", 0},
    {act::help, keys::extended(keys::scan::f1), "F1", "this help", 0},
    {act::toggle_bar, letter(keys::tab), "Tab", "hide the bar", 0},
    {act::quit, letter(keys::esc), "Esc", "quit", 0},
};

} // namespace

std::span<const command> commands() { return table; }

// The exact pass comes first so that a shifted key can have its own command: 'L' finds straight
// line at once, while 'H' has no row, becomes 'h' and finds freehand.
const command* command_for_key(const std::string& key)
{
    for (const command& c : table) {
        if (c.key == key) {
            return &c;
        }
    }
    std::string k = key;
    // Only a single character is folded; a longer code is searched for again unchanged. The cast
    // matters because isupper must not be given a negative char.
    if (k.size() == 1 && std::isupper(static_cast<unsigned char>(k[0]))) {
        k[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(k[0])));
    }
    for (const command& c : table) {
        if (c.key == k) {
            return &c;
        }
    }
    return nullptr;
}

const command* command_for(act a)
{
    for (const command& c : table) {
        if (c.what == a) {
            return &c;
        }
    }
    return nullptr;
}

// Holds for box (0) to text (14), so a new drawing tool belongs before text in act.
bool is_drawing(act a) { return static_cast<int>(a) <= static_cast<int>(act::text); }

// Picker is 20 and style, the first setting, 21; the drawing tools pass this test too.
bool is_tool(act a) { return static_cast<int>(a) <= static_cast<int>(act::picker); }

} // namespace workbench
