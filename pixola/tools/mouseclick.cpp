// The watch after the first press is timed on the host's monotonic clock,
// not on the time of day, so a click just before midnight ends on time.
#include "pixola/tools/mouseclick.h"

#include "pixola/devices/mouse.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"
#include "platform/services/sound.h"

#include <cstdint>

namespace pixola {
namespace {

// 6 ticks of the 1193182 / 65536 Hz clock.
constexpr std::int64_t watch_us = 6 * 65536 * INT64_C(1000000) / 1193182;

i16 presses(i16 button)
{
    i16 count = 0, x = 0, y = 0;
    mousepresses(button, count, x, y);
    return count;
}

// The click code of the presses counted since they were last read.
i16 click_code()
{
    const i16 left = presses(0), right = presses(1);
    if (left == 0) {
        return right == 0 ? 0 : right == 1 ? clickright : clickright | clickdouble;
    }
    if (right == 0) {
        return left == 1 ? clickleft : clickleft | clickdouble;
    }
    if (left == 1 && right == 1) {
        return clickleft | clickright;
    }
    if (left == 2 && right == 2) {
        return clickleft | clickright | clickdouble;
    }
    return 0;
}

bool left_or_right(i16 buttons) { return buttons >= 1 && buttons <= 3; }

// One press watched to its end: its code, or 0 when it makes none.
i16 watch_click(i16& x, i16& y)
{
    presses(0);
    presses(1);
    i16 first = 0;
    do {
        mouseposraw(first, x, y);
    } while (first == 0);
    bool held = true;
    i16 last = first, lx = 0, ly = 0;
    for (const auto start = timermicros(); timermicros() - start <= watch_us;) {
        mouseposraw(last, lx, ly);
        held = held && last == first;
    }
    if (held) {
        return left_or_right(last) ? static_cast<i16>(last + clickheld) : clickheld;
    }
    if (last == 0) {
        return click_code();
    }
    if (!left_or_right(last)) {
        beep(); // the middle button is down
        return 0;
    }
    const auto code = static_cast<i16>(click_code() + clickheld);
    return (code & 3) == last ? code : 0;
}

} // namespace

void mouseclick(i16& code, i16& x, i16& y)
{
    code = 0;
    if (!machine::mousedriverpresent()) {
        return; // nothing would ever press
    }
    mouseshow();
    while ((code = watch_click(x, y)) == 0) {
        mousewaitup();
    }
    mousehide();
    x = static_cast<i16>(static_cast<u16>(x) >> 1);
}

} // namespace pixola
