// A shape pulled out with the mouse: pressed at one point, dragged with the
// left button held, its outline following the pointer by exclusive or.
#pragma once

#include "pixola/core/types.h"

#include <cstdlib>

namespace workbench {

class rubberband {
public:
    enum class form { box, ellipse };

    // Starts at the press at (x, y): a corner or the centre.
    rubberband(form f, pixola::i16 x, pixola::i16 y) : x0(x), y0(y), x1(x), y1(y), form_(f) {}

    // Follows the pointer until the left button is let go; true when it was
    // let go alone, false when another button joined it (the shape is off).
    // The screen is left as it was.
    bool pull();

    pixola::i16 radiusx() const { return static_cast<pixola::i16>(std::abs(x1 - x0)); }
    pixola::i16 radiusy() const { return static_cast<pixola::i16>(std::abs(y1 - y0)); }

    pixola::i16 x0, y0, x1, y1;

private:
    void outline() const;
    form form_;
};

} // namespace workbench
