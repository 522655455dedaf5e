// The one poll point and the idle primitives every wait of the services uses.
#include "platform/services/internal.h"
#include "platform/services/machine.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace pixola::detail {

namespace {

constexpr std::int64_t frameus = 16667; // at most 60 presents a second
// After this many reading polls in a row that brought no input, while the
// picture stays as last presented, the poll point sleeps for a frame, or
// until input comes or what the polls read next changes (their earliest
// wakeby). A loop that stays that idle for patience such sleeps in a row is
// waiting, not working between its reads (a fill that looks for Esc): it
// then sleeps in the event wait until input, however long that takes.
constexpr int idleafter = 100;
constexpr int patience = 30;
// A wait with no frame to present still wakes this often (input wakes it sooner).
constexpr std::int64_t quietwakeus = 1000000;

struct queues final : host::inputsink {
    bool fresh = false;
    void key(std::string_view code) override
    {
        keypush(code);
        fresh = true;
    }
    void pointer(int drvx, int drvy) override
    {
        mousepointer(drvx, drvy);
        fresh = true;
    }
    void pointerby(int dx, int dy) override
    {
        mousemotion(dx, dy);
        fresh = true;
    }
    void mousebuttons(unsigned bits) override
    {
        mousebuttonsheld(bits);
        fresh = true;
    }
    void joystick(int countx, int county, bool buttona, bool buttonb) override
    {
        joystickset(countx, county, buttona, buttonb);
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
std::int64_t idlewake = INT64_MAX; // the earliest wakeby of the fruitless run
int idlesleeps = 0;                // idle sleeps since the last input or present
bool displayopen = false;

bool samecursor(const host::cursorview& c)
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

bool picturechanged()
{
    return !shown.valid ||
           std::memcmp(shown.pixels.data(), machine::framebuffer(), shown.pixels.size()) != 0 ||
           std::memcmp(shown.dac.data(), dacbytes(), shown.dac.size()) != 0 || !samecursor(mousecursor());
}

void presentifdue(host::backend& b)
{
    if (!displayopen) {
        return;
    }
    const auto now = b.nowus();
    if (now < shown.next) {
        return;
    }
    shown.next = now + frameus;
    if (!picturechanged()) {
        return;
    }
    std::memcpy(shown.pixels.data(), machine::framebuffer(), shown.pixels.size());
    std::memcpy(shown.dac.data(), dacbytes(), shown.dac.size());
    shown.cursor = mousecursor();
    if (shown.cursor.masks) {
        std::copy_n(shown.cursor.masks, shown.masks.size(), shown.masks.begin());
    }
    shown.cursor.masks = shown.masks.data();
    shown.valid = true;
    idlesleeps = 0;
    b.present(host::frameview{shown.pixels.data(), shown.dac.data(), shown.cursor});
}

// When a wait should wake at the latest: for the next frame while a changed
// picture awaits it, else only now and then.
std::int64_t wakeat(host::backend& b)
{
    const auto quiet = b.nowus() + quietwakeus;
    return displayopen && picturechanged() ? std::min(shown.next, quiet) : quiet;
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
    presentifdue(b);
    if (!reading || sink.fresh) {
        fruitless = 0;
        idlesleeps = 0;
        idlewake = INT64_MAX;
        return;
    }
    idlewake = std::min(idlewake, wakeby);
    if (++fruitless < idleafter) {
        return;
    }
    const auto until = std::min(idlewake, b.nowus() + (idlesleeps < patience ? frameus : quietwakeus));
    fruitless = 0;
    idlewake = INT64_MAX;
    if (displayopen && picturechanged()) {
        return; // the program is drawing; its next frame is coming
    }
    ++idlesleeps;
    b.waitevent(until);
}

void idleuntil(std::int64_t us)
{
    auto& b = host::current();
    for (poll(); b.nowus() < us; poll()) {
        b.sleepuntil(std::min(us, wakeat(b)));
    }
}

void idleuntilinput(const std::function<bool()>& ready)
{
    auto& b = host::current();
    for (poll(); !ready(); poll()) {
        b.waitevent(wakeat(b));
    }
}

void displayopened()
{
    displayopen = true;
    shown.valid = false;
    shown.next = 0;
}

void resetservices()
{
    sink.fresh = false;
    shown.valid = false;
    shown.next = 0;
    fruitless = 0;
    idlesleeps = 0;
    idlewake = INT64_MAX;
    displayopen = false;
    std::memset(machine::framebuffer(), 0, machine::framebytes);
    loadstandardpalette();
    keysreset();
    mousereset(host::current().haspointer());
    joystickset(0, 0, false, false);
    consolereset();
    soundreset();
    filesreset();
    randomreset();
}

} // namespace pixola::detail

namespace pixola::host {

frameview picture() { return {machine::framebuffer(), detail::dacbytes(), detail::mousecursor()}; }

} // namespace pixola::host
