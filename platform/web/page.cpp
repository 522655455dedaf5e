#include "platform/web/page.h"

#include "platform/services/machine.h"
#include "platform/web/webpicture.h"

#include <emscripten.h>

#include <array>
#include <cstdint>

// Each bridge hands its arguments to the layer in host.js. Only web_wait
// returns to the page before it is done (Asyncify unwinds and rewinds the
// program around it); the others run to the end at once.
EM_JS(double, web_nowms, (), { return Module.skyplinkhost.now(); });
EM_JS(double, web_midnight, (), { return Module.skyplinkhost.midnight(); });
EM_JS(int, web_opencanvas, (), { return Module.skyplinkhost.opencanvas() ? 1 : 0; });
EM_JS(void, web_show, (const std::uint32_t* rgba), { Module.skyplinkhost.show(rgba); });
EM_JS(int, web_nextevent, (int* fields, char* key, int keysize),
      { return Module.skyplinkhost.nextevent(fields, key, keysize); });
EM_ASYNC_JS(void, web_wait, (double ms, int oninput), { await Module.skyplinkhost.wait(ms, oninput); });
EM_JS(void, web_sound, (double startms, double endms, int hz),
      { Module.skyplinkhost.sound(startms, endms, hz); });
EM_JS(void, web_trace, (int kind, int a, int b, int c, double d, const char* s, int len),
      { Module.skyplinkhost.trace(kind, a, b, c, d, s, len); });

namespace pixola::web::page {

namespace {

// One frame at 60 Hz: the longest the page goes without a turn.
constexpr double turn_ms = 16.0;

double last_turn = 0;

enum class trace_kind { text = 1, tone, beep, notes, exit };

void trace(trace_kind k, int a, int b, int c, double d, std::string_view s)
{
    web_trace(static_cast<int>(k), a, b, c, d, s.data(), static_cast<int>(s.size()));
}

} // namespace

double now_ms() { return web_nowms(); }

double midnightseconds() { return web_midnight(); }

bool opencanvas() { return web_opencanvas() != 0; }

void show(const host::frameview& frame)
{
    static std::array<std::uint32_t, machine::framebytes> rgba;
    to_rgba(frame, rgba.data());
    web_show(rgba.data());
}

event nextevent()
{
    // The layer fills: kind, then x, y, buttons and the flags of the event.
    enum field { fx, fy, fbuttons, fflags, field_count };
    std::array<int, field_count> f{};
    std::array<char, 16> key{};
    event e;
    e.what = static_cast<event::kind>(web_nextevent(f.data(), key.data(), static_cast<int>(key.size())));
    e.key = key.data();
    e.x = f[fx];
    e.y = f[fy];
    e.buttons = static_cast<unsigned>(f[fbuttons]);
    const auto flag = [&](int bit) { return (f[fflags] >> bit & 1) != 0; };
    e.shift = flag(0), e.ctrl = flag(1), e.alt = flag(2);
    e.a = flag(3), e.b = flag(4);
    e.left = flag(5), e.right = flag(6), e.up = flag(7), e.down = flag(8);
    e.connected = flag(9);
    return e;
}

void wait(double ms, bool oninput)
{
    web_wait(ms, oninput ? 1 : 0);
    last_turn = now_ms();
}

void turn_if_due()
{
    if (now_ms() - last_turn >= turn_ms) {
        wait(0, false);
    }
}

void sound(double startms, double endms, int hz) { web_sound(startms, endms, hz); }

void text(int row, int col, int colour, std::string_view s)
{
    trace(trace_kind::text, row, col, colour, 0, s);
}

void tone(int hz, double ticks) { trace(trace_kind::tone, hz, 0, 0, ticks, {}); }

void beep() { trace(trace_kind::beep, 0, 0, 0, 0, {}); }

void notes(std::string_view s) { trace(trace_kind::notes, 0, 0, 0, 0, s); }

void exited(int status) { trace(trace_kind::exit, status, 0, 0, 0, {}); }

} // namespace pixola::web::page

// The page may read the live frame buffer and colour table at any time (the
// browser tests compare them with the canvas); neither call waits.
extern "C" {

EMSCRIPTEN_KEEPALIVE const std::uint8_t* web_framebuffer() { return pixola::machine::framebuffer(); }

EMSCRIPTEN_KEEPALIVE const std::uint8_t* web_colourtable()
{
    static std::uint8_t dac[768];
    pixola::machine::dacreadall(dac);
    return dac;
}

} // extern "C"
