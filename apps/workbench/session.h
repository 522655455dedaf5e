// One run of the workbench: the picture and its file, the undo history,
// the settings, the current tool and the bar.
#pragma once

#include "apps/workbench/bar.h"
#include "apps/workbench/commands.h"
#include "apps/workbench/filter.h"
#include "apps/workbench/history.h"
#include "apps/workbench/lens.h"
#include "apps/workbench/settings.h"

#include "platform/helpers/intarray.h"

#include <string>

namespace workbench {

struct session {
    settings set;
    act tool = act::box;
    history past;
    bar strip;
    std::string name; // the picture's file; empty until it has one
    bool bar_wanted = true;
    bool mouse = false;
    lens view;                  // open while a tool runs
    pixola::palstring standard; // the colour table of the graphics mode
    zoom_view zoom;
    int zoom_factor = 4;     // the factor Z turns the view on at
    pixola::intarray brush;  // an imageblock, empty until one is grabbed
    bool brush_clear = true; // stamped with colour 0 left out

    // Records the picture on the screen as an undo step if it changed.
    void commit() { past.commit(view.real(take_picture())); }
    // Clears the screen to a new picture in the workbench's colour table.
    void clear();
};

// Opens the screen, loads the picture named (if any) and takes commands
// until the user quits. The exit status.
int run(const std::string& file);
// run, as a program's main runs it: a quit from the host ends it with the
// host's status, an error with a message and 1; the backend's trace
// observer hears the status (onexit), which is returned.
int runprogram(const std::string& file);

// Tools (tools.cpp): runs one on the whole picture, the bar down, until
// its end gesture; records each finished change with s.commit().
void run_tool(session& s, act a);

} // namespace workbench
