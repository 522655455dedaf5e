// The workbench's own tools, drawn with the library's core: the pencil, the
// eyedropper and the brush, and the fills. They work through the zoomed
// view as much as on the picture: every point is the picture's pixel under
// the pointer.
#pragma once

#include "apps/workbench/session.h"

namespace workbench {

// One pixel wide strokes in the left colour (left button) or the right one
// (right button), each stroke one undo step, until both buttons.
void pencil_tool(session& s);
// Lines (or boxes, when boxed) dragged out with the left button in the left
// colour or the right button in the right one, kept across, down or at 45
// degrees (or square), each one undo step, until both buttons. Boxes take
// the style and the fill of the settings.
void straight_tool(session& s, bool boxed);
// A left click takes the colour under the pointer as the left colour, a
// right click as the right one, until both buttons.
void dropper_tool(session& s);
// Fills at every left click until a right click.
void fill_tool(session& s, bool border);
// Stamps the brush at every left click: grabbed first with a right drag
// (a box sized from where the button went down to where it comes up); X
// and Y flip it, T switches between opaque and transparent on colour 0.
void brush_tool(session& s);

} // namespace workbench
