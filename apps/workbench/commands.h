// Every command of the workbench with its key, in one table: the key
// bindings, the tool letters of the bar and the help screen all read it.
#pragma once

#include <span>
#include <string>

namespace workbench {

enum class act {
    // Tools, each drawing on the picture until its own end gesture.
    box,
    roundbox,
    ellipse,
    line,
    freehand,
    closedfreehand,
    polygon,
    airbrush,
    pencil,
    straightline,
    squarebox,
    stamp,
    flood,
    border,
    text,
    rotate,
    cycle,
    imageedit,
    designer,
    dropper,
    picker,
    // Settings.
    style,
    fill,
    fillback,
    dither,
    reverse,
    wmode,
    pattern,
    polyinput,
    brush,
    spray,
    // The picture.
    zoom,
    zoomin,
    zoomout,
    grid,
    undo,
    redo,
    save,
    saveas,
    exportpng,
    open,
    blank,
    help,
    togglebar,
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
const command* commandforkey(const std::string& key);
// The command's entry in the table.
const command* commandfor(act a);
bool istool(act a);
// A tool that a click on the picture starts again (the drawing tools).
bool isdrawing(act a);

} // namespace workbench
