// Every command of the workbench with its key, in one table: the key
// bindings, the tool letters of the bar and the help screen all read it.
#pragma once

#include <span>
#include <string>

namespace workbench {

enum class act {
    // Tools, each drawing on the picture until its own end gesture.
    box,
    round_box,
    ellipse,
    line,
    freehand,
    closed_freehand,
    polygon,
    airbrush,
    pencil,
    straight_line,
    square_box,
    stamp,
    flood,
    border,
    text,
    rotate,
    cycle,
    image_edit,
    designer,
    dropper,
    picker,
    // Settings.
    style,
    fill,
    fill_back,
    dither,
    reverse,
    wmode,
    pattern,
    poly_input,
    brush,
    spray,
    // The picture.
    zoom,
    zoom_in,
    zoom_out,
    grid,
    undo,
    redo,
    save,
    saveas,
    export_png,
    open,
    blank,
    help,
    toggle_bar,
    quit,
};

struct command {
    act what;
    std::string key;     // the key code that runs it
    const char* keyname; // as the help screen shows it
    const char* help;    // at most 13 characters
    char letter;         // on the bar's tool menu, 0 for none
};

std::span<const command> commands();
// The command of a key code (a capital letter's own, else its small
// letter's), or null.
const command* command_for_key(const std::string& key);
// The command's entry in the table.
const command* command_for(act a);
bool is_tool(act a);
// A tool that a click on the picture starts again (the drawing tools).
bool is_drawing(act a);

} // namespace workbench
