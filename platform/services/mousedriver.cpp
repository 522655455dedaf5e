// The resident mouse driver: functions 0 to 9 over the pointer and buttons
// the backend reports. Positions are in driver units (x 0..639, y 0..199).
#include "platform/helpers/latch.h"
#include "platform/services/internal.h"
#include "platform/services/machine.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace pixola::detail {

namespace {

// The driver's arrow: '#' black, 'o' white, '.' the screen shows through.
constexpr std::string_view arrow[16] = {
    "#...............", "##..............", "#o#.............", "#oo#............",
    "#ooo#...........", "#oooo#..........", "#ooooo#.........", "#oooooo#........",
    "#ooooooo#.......", "#oooooooo#......", "#ooooo#####.....", "#oo#oo#.........",
    "#o#.#oo#........", "##..#oo#........", "#....#oo#.......", ".....####.......",
};

// Words 0 to 15 are the screen mask and 16 to 31 the cursor mask, the leftmost column in the top
// bit. A '.' sets only the screen bit, an 'o' only the cursor bit, a '#' neither. Row 2, "#o#" and
// then dots, gives 0x1FFF and 0x4000.
constexpr std::array<std::uint16_t, 32> arrow_masks()
{
    std::array<std::uint16_t, 32> m{};
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 16; ++col) {
            const auto bit = static_cast<std::uint16_t>(0x8000u >> col);
            const char c = arrow[row][static_cast<std::size_t>(col)];
            if (c == '.') {
                m[static_cast<std::size_t>(row)] |= bit;
            }
            if (c == 'o') {
                m[static_cast<std::size_t>(row + 16)] |= bit;
            }
        }
    }
    return m;
}

// Changes of one button since the last report, with the pointer's position at the latest.
struct button_log {
    std::int16_t count = 0;
    int x = 0, y = 0;
};

struct driver {
    bool installed = false;
    int x = 320, y = 100;
    int xmin = 0, xmax = 639, ymin = 0, ymax = 199;
    unsigned held = 0;
    press_latch latch;
    std::array<button_log, 3> presses{}, releases{};
    int show_level = -1; // the cursor shows while this is 0
    int hotx = 0, hoty = 0;
    std::array<std::uint16_t, 32> masks = arrow_masks();
};

driver mouse;

void confine()
{
    mouse.x = std::clamp(mouse.x, mouse.xmin, mouse.xmax);
    mouse.y = std::clamp(mouse.y, mouse.ymin, mouse.ymax);
}

// Bounds may come in either order: 600 and 40 give 40..600. Sorting them keeps lo <= hi, which
// std::clamp requires, and confine then pulls the pointer into the new range at once.
void set_range(std::uint16_t a, std::uint16_t b, int& lo, int& hi)
{
    const int first = static_cast<std::int16_t>(a);
    const int second = static_cast<std::int16_t>(b);
    lo = std::min(first, second);
    hi = std::max(first, second);
    confine();
}

void report(std::array<button_log, 3>& logs, machine::mouseregs& r)
{
    // Taken first, because bx is both the button asked for and the place of the resulting count.
    const unsigned button = r.bx;
    r.ax = static_cast<std::uint16_t>(mouse.latch.read(mouse.held, nowus()));
    if (button > 2) {
        r.bx = r.cx = r.dx = 0;
        return;
    }
    auto& log = logs[button];
    r.bx = static_cast<std::uint16_t>(log.count);
    r.cx = static_cast<std::uint16_t>(log.x);
    r.dx = static_cast<std::uint16_t>(log.y);
    // Only the count starts again; the position stays for later calls.
    log.count = 0;
}

// Function 0 keeps the held buttons, since a button still down would otherwise be logged as a new
// press at the next report. mouse_reset clears them too.
void reset_driver()
{
    const auto held = mouse.held;
    const auto installed = mouse.installed;
    mouse = driver{};
    mouse.held = held;
    mouse.installed = installed;
}

} // namespace

void mouse_reset(bool installed)
{
    mouse = driver{};
    mouse.installed = installed;
}

void mouse_pointer(int drvx, int drvy)
{
    mouse.x = drvx;
    mouse.y = drvy;
    confine();
}

void mouse_motion(int dx, int dy)
{
    mouse.x += dx;
    mouse.y += dy;
    confine();
}

void mouse_buttons_held(unsigned bits)
{
    for (unsigned i = 0; i < 3; ++i) {
        const unsigned bit = 1u << i;
        // Only changes are logged: with 1 held and 3 reported, just the second button counts as
        // pressed.
        if ((bits & bit) == (mouse.held & bit)) {
            continue;
        }
        if ((bits & bit) != 0) {
            mouse.latch.pressed(bit);
        }
        auto& log = (bits & bit) ? mouse.presses[i] : mouse.releases[i];
        // Stops at 32767 instead of wrapping to a negative count.
        if (log.count < INT16_MAX) {
            ++log.count;
        }
        // The position is the one known now, so a move has to be reported before the click that
        // follows it.
        log.x = mouse.x;
        log.y = mouse.y;
    }
    // Replaced only after the loop, which compares against the old state; bits beyond the three
    // buttons are dropped.
    mouse.held = bits & 7u;
}

host::cursorview mousecursor()
{
    host::cursorview c;
    c.shown = mouse.installed && mouse.show_level == 0;
    // Driver units are twice as fine as pixels across: 639 becomes column 319. Rows match one to
    // one.
    c.x = mouse.x / 2;
    c.y = mouse.y;
    c.hotx = mouse.hotx;
    c.hoty = mouse.hoty;
    c.masks = mouse.masks.data();
    return c;
}

} // namespace pixola::detail

namespace pixola::machine {

bool mousedriverpresent() { return detail::mouse.installed; }

void mousedriver(mouseregs& r)
{
    using detail::mouse;
    // Without a driver the registers come back untouched.
    if (!mouse.installed) {
        return;
    }
    // Polls before the call is carried out, so the answers include the newest input. The three
    // queries count as reading polls, which lets a loop around them sleep.
    detail::poll(r.ax == 3 || r.ax == 5 || r.ax == 6);
    switch (r.ax) {
    case 0:
        detail::reset_driver();
        r.ax = 0xFFFF;
        r.bx = 3;
        break;
    case 1:
        // Shows do not add up beyond 0, but hides do: after two hides from 0 the level is -2, and
        // two shows are needed.
        mouse.show_level = std::min(mouse.show_level + 1, 0);
        break;
    case 2:
        --mouse.show_level;
        break;
    case 3:
        r.bx = static_cast<std::uint16_t>(mouse.latch.read(mouse.held, detail::nowus()));
        r.cx = static_cast<std::uint16_t>(mouse.x);
        r.dx = static_cast<std::uint16_t>(mouse.y);
        break;
    case 4:
        // Read as signed, 0xFFF6 is -10 and clamps to the low edge, not the high one.
        mouse.x = static_cast<std::int16_t>(r.cx);
        mouse.y = static_cast<std::int16_t>(r.dx);
        detail::confine();
        // Comes after confine, so the host's pointer gets the clamped position.
        host::current().warppointer(mouse.x, mouse.y);
        break;
    case 5:
        detail::report(mouse.presses, r);
        break;
    case 6:
        detail::report(mouse.releases, r);
        break;
    case 7:
        detail::set_range(r.cx, r.dx, mouse.xmin, mouse.xmax);
        break;
    case 8:
        detail::set_range(r.cx, r.dx, mouse.ymin, mouse.ymax);
        break;
    case 9:
        mouse.hotx = static_cast<std::int16_t>(r.bx);
        mouse.hoty = static_cast<std::int16_t>(r.cx);
        // Without masks the earlier shape stays and only the hot spot changes. The words are
        // copied, so the caller's array need not outlive the call.
        if (r.masks) {
            std::copy_n(r.masks, mouse.masks.size(), mouse.masks.begin());
        }
        break;
    default:
        break;
    }
}

} // namespace pixola::machine
