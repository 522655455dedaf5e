// The image editor: a small imageblock (an icon, a sprite, a fill tile)
// shown enlarged beside a 256-colour palette, the two drawing colours, an
// actual-size preview and the GRID and UNDO buttons, painted with the mouse.
#pragma once

#include "pixola/core/types.h"
#include "pixola/tools/palbox.h"

#include <span>

namespace pixola {

// Edits image in place until a click inside the preview: left accepts
// (accepted := -1), right rejects (accepted := 0). The left and right buttons
// paint in the library's foreground and background colours, which a click on
// the palette changes and which stay as last chosen; UNDO brings backup back
// and turns the grid on, again at every reading while the button is held
// (no wait for its release: a drag from UNDO into the picture paints).
// Takes over the whole screen and needs the mouse; pictures of 1..256 x
// 1..192 pixels (those up to 48 x 48 keep the preview clear of the rest).
// Another size only beeps (accepted := 0); without a mouse driver it
// returns at once (accepted := 0), the screen untouched. Pixels the image's
// storage does not hold are left out, and those missing from backup come
// back as 0. The write mode is put back; the font is not changed.
void editimage(i16& accepted, std::span<i16> image, std::span<const i16> backup);

} // namespace pixola
