#include "platform/headless/headless.h"

#include "platform/headless/script.h"
#include "platform/headless/shot.h"
#include "platform/headless/trace.h"
#include "platform/services/keycodes.h"

#include <algorithm>
#include <climits>
#include <iostream>
#include <stdexcept>
#include <utility>

namespace pixola::headless {

namespace {

// What one poll of the program costs on the virtual clock, so that a loop
// that only polls still moves time on.
constexpr std::int64_t poll_us = 10;
// A wait for input with no script left and no change on the screen for this
// long is a stall: the script will never give what the program waits for.
constexpr std::int64_t stall_us = 30000000;
// So is a program that goes on drawing this long after the script's last
// line (a palette cycle, a held airbrush): nothing it reads will change.
constexpr std::int64_t animate_us = 300000000;
// A program that has waited or slept this long in the same idle round (the
// same number of polls and the same wake-up, nothing drawn, sounded or
// given) skips the rounds that would follow before its next event, so a
// long wait costs what a short one does. A timer of the program's own that
// runs out within this much of the wait's start is kept to the microsecond;
// one that runs out later, with nothing drawn meanwhile, is seen late, in
// the last round before the next event.
constexpr std::int64_t fast_forward_us = 30000000;

// The machine and its own trace: it records every trace point, at the
// virtual time of the call.
class machine_backend final : public host::backend, public host::observer {
public:
    machine_backend(std::unique_ptr<std::istream> script, std::ostream* trace, const options& opts)
        : script_(std::move(script)), trace_(trace), opts_(opts)
    {
    }

    bool opendisplay() override { return opts_.display; }
    bool haspointer() const override { return opts_.mouse; }
    double midnightseconds() const override { return opts_.clock; }
    std::int64_t nowus() override { return now_; }

    void pump(host::inputsink& sink) override
    {
        now_ += poll_us;
        ++round_.pumps;
        while (!status_ && !ended_ && now_ >= readyat_) {
            std::optional<command> c;
            try {
                c = script_.next();
            } catch (const script_error& e) {
                std::cerr << e.what() << '\n';
                status_ = 2;
                return;
            }
            if (!c) {
                ended_ = true;
            } else {
                apply(*c, sink);
            }
        }
        check_stall();
    }

    std::optional<int> quitstatus() override { return status_; }

    void present(const host::frameview&) override
    {
        changedat_ = now_;
        round_.quiet = false;
    }

    void sleepuntil(std::int64_t us) override
    {
        now_ = std::max(now_, fast_forward(us, nextevent()));
        round_.from = now_;
    }

    void waitevent(std::int64_t us) override
    {
        if (status_) {
            return;
        }
        // Jump to the next scripted event where the program is only waiting.
        const auto next = nextevent();
        now_ = std::max(now_, std::min(fast_forward(us, next), next));
        check_stall();
        round_.from = now_;
    }

    void sound(std::int64_t, std::int64_t, int) override { round_.quiet = false; }
    void closerequests(bool on) override { closekeys_ = on; }
    host::observer* tracer() override { return this; }

    void ontext(int row, int col, int colour, std::string_view text) override
    {
        emit(
            trace_line(now_, "text").num("row", row).num("col", col).num("colour", colour).str("text", text));
    }
    void ontone(int hz, double ticks) override
    {
        emit(trace_line(now_, "tone").num("hz", hz).real("ticks", static_cast<float>(ticks)));
    }
    void onbeep() override { emit(trace_line(now_, "beep")); }
    void onnotes(std::string_view notes) override { emit(trace_line(now_, "notes").str("s", notes)); }
    void onexit(int status) override { emit(trace_line(now_, "exit").num("status", status)); }

private:
    // A trace that cannot be written (a full disk, a reader gone) ends the
    // run with status 1; the rest of the trace is not tried.
    void emit(const trace_line& line)
    {
        round_.quiet = false;
        if (!trace_) {
            return;
        }
        if (!(*trace_ << line.done() << std::flush)) {
            std::cerr << "trace: cannot write the trace; the run ends\n";
            trace_ = nullptr;
            if (!status_) {
                status_ = 1;
            }
        }
    }

    void apply(const command& c, host::inputsink& sink)
    {
        using k = command::kind;
        changedat_ = inputat_ = now_;
        round_.quiet = false;
        switch (c.what) {
        case k::wait:
            readyat_ = now_ + c.us;
            break;
        case k::keys:
            for (const auto& key : c.keys) {
                sink.key(key);
            }
            for (const char ch : c.text) {
                sink.key(std::string_view(&ch, 1));
            }
            break;
        case k::mouse:
            sink.pointer(2 * c.a, c.b);
            break;
        case k::buttons:
            sink.mousebuttons(static_cast<unsigned>(c.a));
            break;
        case k::joy:
            joy_.x = c.a;
            joy_.y = c.b;
            sink.joystick(joy_.x, joy_.y, joy_.a, joy_.b);
            break;
        case k::joybuttons:
            joy_.a = c.a != 0;
            joy_.b = c.b != 0;
            sink.joystick(joy_.x, joy_.y, joy_.a, joy_.b);
            break;
        case k::shot:
            shot(c.file, host::picture());
            break;
        case k::end:
            status_ = 0;
            break;
        case k::close:
            if (closekeys_) {
                sink.key(keys::extended(keys::scan::close_request));
            } else {
                status_ = 0;
            }
            break;
        }
    }

    void shot(const std::string& file, const host::frameview& frame)
    {
        try {
            write_shot(file, frame.pixels, frame.dac);
        } catch (const std::runtime_error& e) {
            std::cerr << "shot: " << e.what() << '\n';
            status_ = 2;
            return;
        }
        emit(trace_line(now_, "shot").str("file", file));
    }

    // When the script next gives something, or, with none left, when the
    // run stalls.
    std::int64_t nextevent() const
    {
        return ended_ ? std::min(changedat_ + stall_us, inputat_ + animate_us) : readyat_;
    }

    // The wake-up of an idle round that ends at us, moved on by the whole
    // rounds that would pass before next when the program has been in the
    // same round for fast_forward_us: the round then wakes as it would have
    // in the last of them, with the same state.
    std::int64_t fast_forward(std::int64_t us, std::int64_t next)
    {
        idle_round& r = round_;
        const std::int64_t gap = us - r.from;
        const bool same = r.quiet && gap > 0 && gap == r.gap && r.pumps == r.last_pumps;
        r.steady_since = same ? std::min(r.steady_since, r.from) : INT64_MAX;
        r.gap = gap;
        r.last_pumps = std::exchange(r.pumps, 0);
        r.quiet = true;
        if (!same || us - r.steady_since < fast_forward_us || next <= us) {
            return us;
        }
        const std::int64_t skipped = (next - us) / gap - 1; // the last round before next is kept
        return skipped > 0 ? us + skipped * gap : us;
    }

    void check_stall()
    {
        if (opts_.stalls && !status_ && ended_ &&
            (now_ >= changedat_ + stall_us || now_ >= inputat_ + animate_us)) {
            emit(trace_line(now_, "stall"));
            status_ = 3;
        }
    }

    struct port {
        int x = 0, y = 0;
        bool a = false, b = false;
    };
    // What the program did between two waits for an event.
    struct idle_round {
        std::int64_t from = 0;                 // the last wait ended then
        std::int64_t gap = -1;                 // from the wake-up before to this one
        int pumps = 0, last_pumps = -1;        // polls in this round and the one before
        bool quiet = true;                     // nothing drawn, sounded, traced or given
        std::int64_t steady_since = INT64_MAX; // the same round since then
    };

    script_reader script_;
    std::ostream* trace_;
    options opts_;
    std::int64_t now_ = 0;
    std::int64_t readyat_ = 0;   // the next script line is read from then on
    std::int64_t changedat_ = 0; // the picture or the input last changed then
    std::int64_t inputat_ = 0;   // the script last gave something then
    bool ended_ = false;         // no script lines left
    bool closekeys_ = false;     // a close arrives as a key (closerequests)
    std::optional<int> status_;
    port joy_;
    idle_round round_;
};

} // namespace

std::unique_ptr<host::backend> make(std::unique_ptr<std::istream> script, std::ostream* trace,
                                    const options& opts)
{
    return std::make_unique<machine_backend>(std::move(script), trace, opts);
}

} // namespace pixola::headless
