#include "apps/workbench/filter.h"

#include "apps/workbench/bar.h"

#include "platform/helpers/charset.h"
#include "platform/host.h"
#include "platform/services/keycodes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace workbench {

namespace {

using namespace pixola;

constexpr int width = 320, rows = 200, cell_px = 8; // the console's characters are 8 x 8
constexpr std::int64_t press_us = 40000;            // how long an end click holds its buttons
// The pause before an end click is given again: longer than the click
// reader's watch for a second click (6 ticks).
constexpr std::int64_t pause_us = 400000;
// How long after Esc the click comes: a tool busy with the last input
// (a click reader counting presses afresh) is waiting for the next by then.
constexpr std::int64_t settle_us = 30000;
constexpr std::int64_t nudge_us = 20000; // how soon a wait wakes while a click is being given

class filter final : public host::backend {
public:
    explicit filter(std::unique_ptr<host::backend> in) : in_(std::move(in)) {}
    std::unique_ptr<host::backend> release() { return std::move(in_); }

    void colours(int fgd, int bkg)
    {
        view_.fgd = fgd;
        view_.bkg = bkg;
        dirty_ = true;
    }

    void zoom(const zoom_view& z)
    {
        dirty_ = true;
        zoom_ = z;
    }

    void tip(const std::string& text)
    {
        dirty_ = dirty_ || text != tip_;
        tip_ = text;
    }

    void set(const tool_view& v)
    {
        view_ = v;
        ending_ = false;
        dirty_ = true;
        if (!v.hint.empty() && v.line) {
            const inks in = inks_of(lastdac_.data());
            if (host::observer* o = in_->tracer()) {
                o->ontext(25, 1, in.plain, v.hint); // the line as a trace reads it
            }
        }
    }

    bool opendisplay() override { return in_->opendisplay(); }
    bool haspointer() const override { return in_->haspointer(); }
    double midnightseconds() const override { return in_->midnightseconds(); }
    std::int64_t nowus() override { return in_->nowus(); }
    void pump(host::inputsink& sink) override
    {
        through p(*this, sink);
        in_->pump(p);
        give(sink);
        if (dirty_ && framed_) {
            dirty_ = false;
            present(last_); // the line or the tip changed on a picture shown already
        }
    }
    std::optional<int> quitstatus() override { return in_->quitstatus(); }
    void present(const host::frameview& frame) override;
    void sleepuntil(std::int64_t us) override { in_->sleepuntil(us); }
    void waitevent(std::int64_t us) override
    {
        in_->waitevent(ending_ || down_ ? std::min(us, in_->nowus() + nudge_us) : us);
    }
    void sound(std::int64_t startus, std::int64_t endus, int hz) override { in_->sound(startus, endus, hz); }
    void closerequests(bool on) override { in_->closerequests(on); }
    void warppointer(int drvx, int drvy) override { in_->warppointer(drvx, drvy); }
    host::observer* tracer() override { return in_->tracer(); }

private:
    // The input on its way to the services: Esc and the close button end a
    // running tool instead of reaching it.
    class through final : public host::inputsink {
    public:
        through(filter& f, host::inputsink& to) : f_(f), to_(to) {}
        void key(std::string_view code) override
        {
            const std::string k(code);
            if (!f_.view_.hint.empty() &&
                (keys::is(k, keys::esc) || keys::is_extended(k, keys::scan::close_request))) {
                if (!f_.ending_) {
                    f_.ending_ = true;
                    f_.next_ = f_.in_->nowus() + settle_us;
                }
                return;
            }
            to_.key(code);
        }
        void pointer(int drvx, int drvy) override { to_.pointer(drvx, drvy); }
        void pointerby(int dx, int dy) override { to_.pointerby(dx, dy); }
        void mousebuttons(unsigned bits) override
        {
            f_.held_ = bits;
            if (!f_.down_) {
                to_.mousebuttons(bits);
            }
        }
        void joystick(int countx, int county, bool a, bool b) override { to_.joystick(countx, county, a, b); }

    private:
        filter& f_;
        host::inputsink& to_;
    };

    // Presses and lets go of the end gesture in turn while a tool is being
    // ended, and lets go of it once it has.
    void give(host::inputsink& sink)
    {
        const auto now = in_->nowus();
        if (down_ && (!ending_ || now >= next_)) {
            sink.mousebuttons(held_);
            down_ = false;
            next_ = now + pause_us;
        } else if (ending_ && !down_ && now >= next_) {
            if (view_.end_x >= 0) {
                sink.pointer(2 * view_.end_x, view_.end_y);
            }
            sink.mousebuttons(view_.end_buttons);
            down_ = true;
            next_ = now + press_us;
        }
    }

    void overlay(std::uint8_t* pixels, const std::uint8_t* dac, int pointery) const;
    void tip_over(std::uint8_t* pixels, const std::uint8_t* dac, int pointerx) const;
    void magnify(const std::uint8_t* picture, int gridink);

    std::unique_ptr<host::backend> in_;
    tool_view view_;
    bool ending_ = false, down_ = false;
    unsigned held_ = 0; // the buttons really held
    std::int64_t next_ = 0;
    zoom_view zoom_;
    std::string tip_;
    bool dirty_ = false, framed_ = false;
    std::array<std::uint8_t, width * rows> pixels_{}, lastpixels_{};
    std::array<std::uint8_t, 768> lastdac_{};
    std::array<std::uint16_t, 32> lastmasks_{};
    host::frameview last_;
};

filter* active = nullptr;

// Text in the console's characters at (x, y), on colour 0.
void print(std::uint8_t* pixels, int x, int y, const std::string& text, int ink)
{
    for (std::size_t i = 0; i < text.size() && x + 8 * static_cast<int>(i) + 8 <= width; ++i) {
        const auto& shape = charset_8x8[static_cast<unsigned char>(text[i])];
        for (int r = 0; r < cell_px; ++r) {
            std::uint8_t* at = pixels + (y + r) * width + x + 8 * static_cast<int>(i);
            for (int b = 0; b < 8; ++b) {
                at[b] = (shape[r] & (0x80 >> b)) != 0 ? static_cast<std::uint8_t>(ink) : 0;
            }
        }
    }
}

void filter::present(const host::frameview& frame)
{
    if (frame.pixels != lastpixels_.data()) { // kept for showing it again with another line or tip
        std::copy_n(frame.pixels, lastpixels_.size(), lastpixels_.begin());
        std::copy_n(frame.dac, lastdac_.size(), lastdac_.begin());
        last_ = frame;
        last_.pixels = lastpixels_.data();
        last_.dac = lastdac_.data();
        if (frame.cursor.masks != nullptr) {
            std::copy_n(frame.cursor.masks, lastmasks_.size(), lastmasks_.begin());
            last_.cursor.masks = lastmasks_.data();
        }
        framed_ = true;
    }
    const bool lined = !view_.hint.empty() && view_.line, tipped = view_.hint.empty() && !tip_.empty();
    const bool zoomed = zoom_.factor > 1 && (view_.hint.empty() || view_.zoomed);
    if (!lined && !tipped && !zoomed) {
        in_->present(frame);
        return;
    }
    std::copy_n(frame.pixels, pixels_.size(), pixels_.begin());
    if (zoomed) {
        magnify(frame.pixels, inks_of(frame.dac).lit);
    }
    host::frameview shown = frame;
    shown.pixels = pixels_.data();
    if (lined) {
        overlay(pixels_.data(), frame.dac, frame.cursor.y);
        shown.cursor.shown = frame.cursor.masks != nullptr;
    } else {
        tip_over(pixels_.data(), frame.dac, frame.cursor.x);
    }
    in_->present(shown);
}

// The tool's line: at the bottom, or at the top while the pointer is near
// the bottom; the hint, then the two colours.
void filter::overlay(std::uint8_t* pixels, const std::uint8_t* dac, int pointery) const
{
    const int top = view_.top >= 0                   ? std::min(view_.top, rows - cell_px)
                    : pointery >= rows - 3 * cell_px ? 0
                                                     : rows - cell_px;
    const std::size_t room = std::min<std::size_t>(view_.columns, width / 8);
    const inks in = inks_of(dac);
    std::uint8_t* row0 = pixels + top * width;
    for (int r = 0; r < cell_px; ++r) {
        std::memset(row0 + r * width, 0, room * 8 + (view_.colours ? 22 : 0));
    }
    print(pixels, 0, top, view_.hint.substr(0, room), in.plain);
    const int swatches[] = {view_.fgd, view_.bkg};
    for (int k = 0; k < (view_.colours ? 2 : 0); ++k) {
        const int x0 = 8 * static_cast<int>(room) + 2 + 10 * k;
        for (int r = 0; r < cell_px; ++r) {
            std::fill_n(row0 + r * width + x0, 8, static_cast<std::uint8_t>(in.plain));
            if (r > 0 && r < cell_px - 1) {
                std::fill_n(row0 + r * width + x0 + 1, 6, static_cast<std::uint8_t>(swatches[k] & 255));
            }
        }
    }
}

void filter::magnify(const std::uint8_t* picture, int gridink)
{
    const int f = zoom_.factor;
    const bool grid = zoom_.grid && f >= 3;
    for (int sy = 0; sy < zoom_view::rows; ++sy) {
        const std::uint8_t* from = picture + zoom_.picture_y(sy) * width;
        std::uint8_t* to = pixels_.data() + sy * width;
        for (int sx = 0; sx < width; ++sx) {
            const bool line = grid && (sx % f == f - 1 || sy % f == f - 1);
            to[sx] = line ? static_cast<std::uint8_t>(gridink) : from[zoom_.picture_x(sx)];
        }
    }
}

// The name of the bar's cell under the pointer, just above the bar.
void filter::tip_over(std::uint8_t* pixels, const std::uint8_t* dac, int pointerx) const
{
    const int w = 8 * static_cast<int>(std::min<std::size_t>(tip_.size(), width / 8));
    print(pixels, std::clamp(pointerx - w / 2, 0, width - w), rows - 2 * cell_px, tip_, inks_of(dac).lit);
}

} // namespace

filter_guard::filter_guard()
{
    host::wrap([](std::unique_ptr<host::backend> in) {
        auto f = std::make_unique<filter>(std::move(in));
        active = f.get();
        return std::unique_ptr<host::backend>(std::move(f));
    });
}

filter_guard::~filter_guard()
{
    host::wrap([](std::unique_ptr<host::backend> f) {
        active = nullptr;
        return static_cast<filter&>(*f).release();
    });
}

void set_tool(const tool_view& v)
{
    if (active != nullptr) {
        active->set(v);
    }
}

void set_colours(int fgd, int bkg)
{
    if (active != nullptr) {
        active->colours(fgd, bkg);
    }
}

void set_zoom(const zoom_view& z)
{
    if (active != nullptr) {
        active->zoom(z);
    }
}

void zoom_view::scroll(int dx, int dy)
{
    x = std::clamp(x + dx, 0, 320 - width());
    y = std::clamp(y + dy, 0, rows - height());
}

void zoom_view::centre(int cx, int cy)
{
    x = 0;
    y = 0;
    scroll(cx - width() / 2, cy - height() / 2);
}

void set_tip(const std::string& text)
{
    if (active != nullptr) {
        active->tip(text);
    }
}

} // namespace workbench
