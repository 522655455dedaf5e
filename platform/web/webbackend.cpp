/*
 * Connects the program's backend interface to the browser page in two forms: one plays live from
 * the page's canvas, input queue and clock, the other wraps a second backend and shows its frames
 * on the canvas as well. In both, pump first gives the page a turn if one is due and then collects
 * input. Both objects are also their own trace observer: the live one passes trace points to the
 * page's record, the wrapper to the inner backend's observer, with the exit status going to both.
 * The program's times are microseconds, the page's milliseconds.
 */
#include "platform/web/webbackend.h"

#include "platform/web/inputmap.h"
#include "platform/web/page.h"

#include <cmath>
#include <utility>

namespace pixola::web {

namespace {

// The page keeps its own record of the trace points.
class page_backend final : public host::backend, public host::observer {
public:
    page_backend() : start_(page::now_ms()), midnight_(page::midnightseconds()) {}

    bool opendisplay() override { return page::opencanvas(); }
    bool haspointer() const override { return true; }
    double midnightseconds() const override { return midnight_; }
    // Microseconds since construction, rounded to the nearest: with start_ at 250.0 and the page's
    // clock at 266.5 this gives 16500.
    std::int64_t nowus() override { return std::llround((page::now_ms() - start_) * 1000); }

    void pump(host::inputsink& sink) override
    {
        // The turn comes before the loop so that input the browser queues during it is delivered
        // in this same call.
        page::turn_if_due();
        for (auto e = page::nextevent(); e.what != page::event::kind::none; e = page::nextevent()) {
            deliver(e, sink);
        }
    }

    std::optional<int> quitstatus() override { return std::nullopt; }
    void present(const host::frameview& frame) override { page::show(frame); }

    void sleepuntil(std::int64_t us) override
    {
        // The time left is measured again after each wait, so one that ends early is followed by
        // another. A deadline already past returns at once, without a turn for the page.
        for (auto left = us - nowus(); left > 0; left = us - nowus()) {
            page::wait(static_cast<double>(left) / 1000, false);
        }
    }

    void waitevent(std::int64_t us) override
    {
        // A past deadline becomes a wait of 0, which still hands the page one turn. There is no
        // loop as in sleepuntil, because input may end the wait before us is reached.
        const auto left = us - nowus();
        page::wait(left > 0 ? static_cast<double>(left) / 1000 : 0, true);
    }

    void sound(std::int64_t startus, std::int64_t endus, int hz) override
    {
        page::sound(to_host(startus), to_host(endus), hz);
    }

    host::observer* tracer() override { return this; }

    void ontext(int row, int col, int colour, std::string_view text) override
    {
        page::text(row, col, colour, text);
    }
    void ontone(int hz, double ticks) override { page::tone(hz, ticks); }
    void onbeep() override { page::beep(); }
    void onnotes(std::string_view notes) override { page::notes(notes); }
    void onexit(int status) override { page::exited(status); }

private:
    // The inverse of nowus: with start_ at 250.0, 16500 becomes 266.5 on the page's clock.
    double to_host(std::int64_t us) const { return start_ + static_cast<double>(us) / 1000; }

    static void deliver(const page::event& e, host::inputsink& sink)
    {
        using k = page::event::kind;
        switch (e.what) {
        case k::key:
            // A key that keycode maps to an empty string is dropped here, so the sink never
            // receives an empty code.
            if (const auto code = keycode(e.key, e.shift, e.ctrl, e.alt); !code.empty()) {
                sink.key(code);
            }
            break;
        case k::pointer:
            sink.pointer(e.x, e.y);
            break;
        case k::buttons:
            sink.mousebuttons(e.buttons);
            break;
        case k::pad:
            // Without a gamepad the port reads as a stick with nothing plugged in.
            sink.joystick(e.connected ? pad_count(e.x, e.left, e.right, joy_max_x) : 0,
                          e.connected ? pad_count(e.y, e.up, e.down, joy_max_y) : 0, e.a, e.b);
            break;
        // pump stops at none before it calls deliver; the case keeps the switch complete.
        case k::none:
            break;
        }
    }

    double start_;
    double midnight_;
};

// The inner backend's trace is the replay's; the page also hears the end.
class replay_backend final : public host::backend, public host::observer {
public:
    // Takes ownership of inner, which must not be null: the methods call through it unchecked.
    explicit replay_backend(std::unique_ptr<host::backend> inner) : inner_(std::move(inner)) {}

    // The canvas is opened only once the inner display has opened.
    bool opendisplay() override { return inner_->opendisplay() && page::opencanvas(); }
    bool haspointer() const override { return inner_->haspointer(); }
    double midnightseconds() const override { return inner_->midnightseconds(); }
    std::int64_t nowus() override { return inner_->nowus(); }
    void pump(host::inputsink& sink) override
    {
        // Sleeps and waits go straight to the inner backend, so this is the one place in the class
        // where the page gets a turn.
        page::turn_if_due();
        inner_->pump(sink);
    }
    std::optional<int> quitstatus() override { return inner_->quitstatus(); }
    void present(const host::frameview& frame) override
    {
        inner_->present(frame);
        page::show(frame);
    }
    void sleepuntil(std::int64_t us) override { inner_->sleepuntil(us); }
    void waitevent(std::int64_t us) override { inner_->waitevent(us); }
    void sound(std::int64_t startus, std::int64_t endus, int hz) override
    {
        inner_->sound(startus, endus, hz);
    }
    void warppointer(int drvx, int drvy) override { inner_->warppointer(drvx, drvy); }
    // Returns itself, not the inner tracer, so that onexit can also reach the page.
    host::observer* tracer() override { return this; }
    void ontext(int row, int col, int colour, std::string_view text) override
    {
        inner().ontext(row, col, colour, text);
    }
    void ontone(int hz, double ticks) override { inner().ontone(hz, ticks); }
    void onbeep() override { inner().onbeep(); }
    void onnotes(std::string_view notes) override { inner().onnotes(notes); }
    void onexit(int status) override
    {
        inner().onexit(status);
        page::exited(status);
    }

private:
    // Falls back to quiet_ when the inner backend has no tracer, which spares the on... methods a
    // null check.
    host::observer& inner()
    {
        host::observer* o = inner_->tracer();
        return o != nullptr ? *o : quiet_;
    }

    std::unique_ptr<host::backend> inner_;
    host::observer quiet_; // for an inner backend that keeps no trace
};

} // namespace

std::unique_ptr<host::backend> make() { return std::make_unique<page_backend>(); }

std::unique_ptr<host::backend> replay(std::unique_ptr<host::backend> inner)
{
    return std::make_unique<replay_backend>(std::move(inner));
}

} // namespace pixola::web
