// The keyboard buffer and the game port.
#include "platform/helpers/latch.h"
#include "platform/services/internal.h"
#include "platform/services/runtime.h"

#include <deque>
#include <utility>

namespace pixola {

namespace {

constexpr std::size_t ringsize = 15; // the PC keyboard buffer's capacity

std::deque<std::string> ring;
// The scan code of an extended key whose 0 getkey has already returned.
std::string scanpending;

struct port {
    int x = 0, y = 0;
    bool a = false, b = false;
};
port joynow;
port joysample;              // axis 1 reads what the last read of axis 0 sampled
detail::presslatch joylatch; // bit 0 button A, bit 1 button B

unsigned joybits(const port& p) { return (p.a ? 1u : 0u) | (p.b ? 2u : 0u); }

} // namespace

namespace detail {

void keypush(std::string_view code)
{
    if (!code.empty() && ring.size() < ringsize) {
        ring.emplace_back(code);
    }
}

bool keywaiting() { return !scanpending.empty() || !ring.empty(); }

std::string keypop()
{
    if (!scanpending.empty()) {
        return std::exchange(scanpending, {});
    }
    if (ring.empty()) {
        return {};
    }
    auto k = std::move(ring.front());
    ring.pop_front();
    return k;
}

void keysreset()
{
    ring.clear();
    scanpending.clear();
    joylatch = presslatch{};
}

void joystickset(int countx, int county, bool buttona, bool buttonb)
{
    const port next{countx, county, buttona, buttonb};
    joylatch.pressed(joybits(next) & ~joybits(joynow));
    joynow = next;
}

} // namespace detail

std::string readkey()
{
    detail::poll(true);
    return detail::keypop();
}

std::string readkeybusy()
{
    detail::poll();
    return detail::keypop();
}

std::string getkey()
{
    detail::idleuntilinput(detail::keywaiting);
    auto k = detail::keypop();
    if (k.size() == 2) {
        scanpending = k.substr(1);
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
        joysample = joynow;
        return static_cast<std::int16_t>(joysample.x);
    }
    return axis == 1 ? static_cast<std::int16_t>(joysample.y) : 0;
}

std::int16_t joybutton(int button)
{
    detail::poll(true);
    const unsigned bit = button == 1 ? 1u : button == 5 ? 2u : 0u;
    if (bit == 0) {
        return 0;
    }
    return (joylatch.read(joybits(joynow), detail::nowus()) & bit) != 0 ? -1 : 0;
}

} // namespace pixola
