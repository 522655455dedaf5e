#include "pixola/tools/airbrush.h"

#include "pixola/core/gfxstate.h"
#include "pixola/core/pixels.h"
#include "pixola/devices/mouse.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace pixola {
namespace {

// Row v of the disc; bit 15 is column 0. Row 15 and column 15 are empty.
constexpr std::array<u16, 16> disc_mask = {
    0x07C0, 0x1FF0, 0x3FF8, 0x7FFC, 0x7FFC, 0xFFFE, 0xFFFE, 0xFFFE,
    0xFFFE, 0xFFFE, 0x7FFC, 0x7FFC, 0x3FF8, 0x1FF0, 0x07C0, 0x0000,
};
constexpr int spread = 15; // a try lands on column and row 0..15
constexpr int offset = 8;  // column u is the pixel x + offset - u
constexpr int tries = 4;
constexpr int left_button = 1, both_buttons = 3;

constexpr u16 column_bit(int u) { return static_cast<u16>(0x8000u >> u); }

std::vector<i16> range_colours()
{
    int lo = getfgd(), hi = getbkg();
    if (lo > hi) {
        std::swap(lo, hi);
    }
    if (lo == hi) {
        if (hi == 255) {
            lo = 254;
        } else {
            ++hi;
        }
    }
    std::vector<i16> list;
    for (int c = lo; c <= hi; ++c) {
        list.push_back(static_cast<i16>(c));
    }
    return list;
}

// 0..spread, the ends half as likely as the rest (rounded as CINT does).
int draw() { return static_cast<int>(std::lrint(spread * randomunit())); }

// The colours of one press: the foreground colour alone, or the list in turn
// from its first entry.
class paint {
public:
    paint(i16 colouring, i16 f, const std::vector<i16>& list) : single_(colouring == 1), list_(list), f_(f) {}

    // Four tries at a pixel of the disc around (x, y).
    void spray(i16 x, i16 y)
    {
        for (int t = 0; t < tries; ++t) {
            const int u = draw();
            const int v = draw();
            if ((disc_mask[static_cast<std::size_t>(v)] & column_bit(u)) != 0) {
                plot(static_cast<i16>(x + offset - u), static_cast<i16>(y + offset - v), next());
            }
        }
    }

private:
    i16 next()
    {
        if (single_) {
            return f_;
        }
        const i16 c = list_[at_];
        at_ = (at_ + 1) % list_.size();
        return c;
    }

    bool single_;
    const std::vector<i16>& list_;
    i16 f_;
    std::size_t at_ = 0;
};

} // namespace

void airbrush(i16 colouring)
{
    if (!machine::mousedriverpresent()) {
        return; // no press would ever come
    }
    const gfxguard kept;
    setwmode(0);
    const std::vector<i16> list = range_colours();
    const i16 f = getfgd();
    i16 b = 0, x = 0, y = 0;
    do {
        mouseshow();
        mousewaitdown(b, x, y);
        mousehide();
        paint press(colouring, f, list);
        while (b == left_button) {
            press.spray(x, y);
            // One spray a frame, so the density builds up with the time held
            // as the pointer rests, at the same pace on every machine.
            machine::waitretrace();
            mousepos(b, x, y);
        }
        if (b != 0 && b != both_buttons) {
            machine::waitretrace(); // another button held: look again next frame
        }
    } while (b != both_buttons);
}

} // namespace pixola
