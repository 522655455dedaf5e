// The one poll point and the idle primitives every wait of the services uses.
#include "platform/services/internal.h"
#include "platform/services/machine.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace pixola::detail {

namespace {

constexpr std::int64_t frame_us = 16667; // at most 60 presents a second
// After this many reading polls in a row that brought no input, while the
// picture stays as last presented, the poll point sleeps for a frame, or
// until input comes or what the polls read next changes (their earliest
// wakeby). A loop that stays that idle for patience such sleeps in a row is
// waiting, not working between its reads (a fill that looks for Esc): it
// then sleeps in the event wait until input, however long that takes.
constexpr int idle_after = 100;
constexpr int patience = 30;
// A wait with no frame to present still wakes this often (input wakes it sooner).
constexpr std::int64_t quiet_wake_us = 1000000;

struct queues final : host::inputsink {
    bool fresh = false;
    void key(std::string_view code) override
    {
        key_push(code);
        fresh = true;
    }
    void pointer(int drvx, int drvy) override
    {
        mouse_pointer(drvx, drvy);
        fresh = true;
    }
    void pointerby(int dx, int dy) override
    {
        mouse_motion(dx, dy);
        fresh = true;
    }
    void mousebuttons(unsigned bits) override
    {
        mouse_buttons_held(bits);
        fresh = true;
    }
    void joystick(int countx, int county, bool buttona, bool buttonb) override
    {
        joystick_set(countx, county, buttona, buttonb);
        fresh = true;
    }
};

// The picture as last handed to the backend.
struct presented {
    std::array<std::uint8_t, machine::framebytes> pixels{};
    std::array<std::uint8_t, 768> dac{};
    host::cursorview cursor;
    std::array<std::uint16_t, 32> masks{};
    bool valid = false;
    std::int64_t next = 0;
};

queues sink;
presented shown;
int fruitless = 0;
std::int64_t idle_wake = INT64_MAX; // the earliest wakeby of the fruitless run
int idle_sleeps = 0;                // idle sleeps since the last input or present
bool display_open = false;

bool same_cursor(const host::cursorview& c)
{
    const auto& s = shown.cursor;
    if (c.shown != s.shown) {
        return false;
    }
    if (!c.shown) {
        return true;
    }
    return c.x == s.x && c.y == s.y && c.hotx == s.hotx && c.hoty == s.hoty &&
           std::equal(shown.masks.begin(), shown.masks.end(), c.masks);
}

bool picture_changed()
{
    return !shown.valid ||
           std::memcmp(shown.pixels.data(), machine::framebuffer(), shown.pixels.size()) != 0 ||
           std::memcmp(shown.dac.data(), dac_bytes(), shown.dac.size()) != 0 || !same_cursor(mousecursor());
}

void present_if_due(host::backend& b)
{
    if (!display_open) {
        return;
    }
    const auto now = b.nowus();
    if (now < shown.next) {
        return;
    }
    shown.next = now + frame_us;
    if (!picture_changed()) {
        return;
    }
    std::memcpy(shown.pixels.data(), machine::framebuffer(), shown.pixels.size());
    std::memcpy(shown.dac.data(), dac_bytes(), shown.dac.size());
    shown.cursor = mousecursor();
    if (shown.cursor.masks) {
        std::copy_n(shown.cursor.masks, shown.masks.size(), shown.masks.begin());
    }
    shown.cursor.masks = shown.masks.data();
    shown.valid = true;
    idle_sleeps = 0;
    b.present(host::frameview{shown.pixels.data(), shown.dac.data(), shown.cursor});
}

// When a wait should wake at the latest: for the next frame while a changed
// picture awaits it, else only now and then.
std::int64_t wake_at(host::backend& b)
{
    const auto quiet = b.nowus() + quiet_wake_us;
    return display_open && picture_changed() ? std::min(shown.next, quiet) : quiet;
}

} // namespace

std::int64_t nowus() { return host::current().nowus(); }

void poll(bool reading, std::int64_t wakeby)
{
    auto& b = host::current();
    sink.fresh = false;
    b.pump(sink);
    if (auto status = b.quitstatus()) {
        throw host::quit{*status};
    }
    present_if_due(b);
    if (!reading || sink.fresh) {
        fruitless = 0;
        idle_sleeps = 0;
        idle_wake = INT64_MAX;
        return;
    }
    idle_wake = std::min(idle_wake, wakeby);
    if (++fruitless < idle_after) {
        return;
    }
    const auto until = std::min(idle_wake, b.nowus() + (idle_sleeps < patience ? frame_us : quiet_wake_us));
    fruitless = 0;
    idle_wake = INT64_MAX;
    if (display_open && picture_changed()) {
        return; // the program is drawing; its next frame is coming
    }
    ++idle_sleeps;
    b.waitevent(until);
}

void idle_until(std::int64_t us)
{
    auto& b = host::current();
    for (poll(); b.nowus() < us; poll()) {
        b.sleepuntil(std::min(us, wake_at(b)));
    }
}

void idle_until_input(const std::function<bool()>& ready)
{
    auto& b = host::current();
    for (poll(); !ready(); poll()) {
        b.waitevent(wake_at(b));
    }
}

void display_opened()
{
    display_open = true;
    shown.valid = false;
    shown.next = 0;
}

void reset_services()
{
    sink.fresh = false;
    shown.valid = false;
    shown.next = 0;
    fruitless = 0;
    idle_sleeps = 0;
    idle_wake = INT64_MAX;
    display_open = false;
    std::memset(machine::framebuffer(), 0, machine::framebytes);
    load_standard_palette();
    keys_reset();
    mouse_reset(host::current().haspointer());
    joystick_set(0, 0, false, false);
    console_reset();
    sound_reset();
    files_reset();
    random_reset();
}

} // namespace pixola::detail

namespace pixola::host {

frameview picture() { return {machine::framebuffer(), detail::dac_bytes(), detail::mousecursor()}; }

} // namespace pixola::host
