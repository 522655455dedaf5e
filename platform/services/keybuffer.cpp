// The keyboard buffer and the game port.
#include "platform/helpers/latch.h"
#include "platform/services/internal.h"
#include "platform/services/runtime.h"

#include <deque>
#include <utility>

namespace pixola {

namespace {

constexpr std::size_t ring_size = 15; // the PC keyboard buffer's capacity

// One element holds a whole key code, so an extended key's two bytes take one place of the
// fifteen.
std::deque<std::string> ring;
// The scan code of an extended key whose 0 getkey has already returned.
std::string scan_pending;

struct port {
    int x = 0, y = 0;
    bool a = false, b = false;
};
port joy_now;
port joy_sample;               // axis 1 reads what the last read of axis 0 sampled
detail::press_latch joy_latch; // bit 0 button A, bit 1 button B

unsigned joy_bits(const port& p) { return (p.a ? 1u : 0u) | (p.b ? 2u : 0u); }

} // namespace

namespace detail {

void key_push(std::string_view code)
{
    // An empty code would look like "no key" to whoever pops it. A key that arrives while the ring
    // is full is dropped, and the older ones stay.
    if (!code.empty() && ring.size() < ring_size) {
        ring.emplace_back(code);
    }
}

bool key_waiting() { return !scan_pending.empty() || !ring.empty(); }

std::string key_pop()
{
    // The pending scan code goes out before the ring, or a later key would slip between the two
    // halves of an extended key.
    if (!scan_pending.empty()) {
        return std::exchange(scan_pending, {});
    }
    if (ring.empty()) {
        return {};
    }
    auto k = std::move(ring.front());
    ring.pop_front();
    return k;
}

void keys_reset()
{
    ring.clear();
    scan_pending.clear();
    joy_latch = press_latch{};
}

void joystick_set(int countx, int county, bool buttona, bool buttonb)
{
    const port next{countx, county, buttona, buttonb};
    // Latches only buttons that go from up to down: with A held (1) and both reported (3), 3 & ~1
    // leaves 2, button B. This must run before joy_now is replaced.
    joy_latch.pressed(joy_bits(next) & ~joy_bits(joy_now));
    joy_now = next;
}

} // namespace detail

std::string readkey()
{
    detail::poll(true);
    return detail::key_pop();
}

std::string readkeybusy()
{
    // Unlike readkey, this poll does not count towards the idle sleep of bare poll loops.
    detail::poll();
    return detail::key_pop();
}

std::string getkey()
{
    detail::idle_until_input(detail::key_waiting);
    auto k = detail::key_pop();
    // Splits an extended key over two calls: 0 then 72 returns the 0 now, and the next call finds
    // 72 pending and need not wait for a key.
    if (k.size() == 2) {
        scan_pending = k.substr(1);
        k.resize(1);
    }
    return k;
}

void closerequests(bool on) { host::current().closerequests(on); }

std::int16_t joyaxis(int axis)
{
    host::current().stickread();
    detail::poll(true);
    if (axis == 0) {
        // Samples both axes at once, so axis 1 belongs to the same moment; a caller has to read
        // axis 0 first to get a fresh pair.
        joy_sample = joy_now;
        return static_cast<std::int16_t>(joy_sample.x);
    }
    return axis == 1 ? static_cast<std::int16_t>(joy_sample.y) : 0;
}

std::int16_t joybutton(int button)
{
    detail::poll(true);
    // Only button numbers 1 and 5 are known; others read as not pressed.
    const unsigned bit = button == 1 ? 1u : button == 5 ? 2u : 0u;
    if (bit == 0) {
        return 0;
    }
    return (joy_latch.read(joy_bits(joy_now), detail::nowus()) & bit) != 0 ? -1 : 0;
}

} // namespace pixola
