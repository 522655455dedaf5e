/*
 * Turns the screen into one run of bytes, 64000 pixels and then the palette, and back, and keeps a
 * bounded list of such states for undo and redo. Undo and redo only move the index at_; the caller
 * has to show the state it then points to.
 */
#include "apps/workbench/history.h"

#include "pixola/devices/palette.h"
#include "platform/helpers/intarray.h"
#include "platform/services/runtime.h"

#include <algorithm>
#include <utility>

namespace workbench {

namespace {

constexpr std::size_t pixel_bytes = 320 * 200;

} // namespace

// Through the run time's screen capture and the palette services, as any
// program on the library would keep a screen.
picture take_picture()
{
    pixola::intarray block(1 + pixel_bytes / 2);
    pixola::grabimage(0, 0, 319, 199, block, 0);
    pixola::palstring palette(pixola::palbytes, '\0');
    pixola::getpal(palette);
    picture p(pixel_bytes + pixola::palbytes);
    for (std::size_t i = 0; i < pixel_bytes; ++i) { // two to an element, the first in the low byte
        // Pixels 0x12 and 0x34 share the element 0x3412: an even i takes the low byte, an odd i
        // shifts by 8 for the high one.
        p[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(block[2 + i / 2]) >> (i % 2 * 8));
    }
    std::copy(palette.begin(), palette.end(), p.begin() + pixel_bytes);
    return p;
}

void show_picture(const picture& p)
{
    // Also catches the empty state a new history starts with, leaving the screen as it is.
    if (p.size() != pixel_bytes + pixola::palbytes) {
        return;
    }
    pixola::intarray block(1 + pixel_bytes / 2);
    block[0] = 8 * 320;
    block[1] = 200;
    for (std::size_t i = 0; i < pixel_bytes; i += 2) {
        block[2 + i / 2] = static_cast<std::int16_t>(p[i] | (p[i + 1] << 8));
    }
    pixola::pastimage(0, 0, block, 0);
    pixola::setpal(pixola::palstring(p.begin() + pixel_bytes, p.end()));
}

history::history(std::size_t steps) : steps_(std::max<std::size_t>(steps, 1)) { states_.emplace_back(); }

void history::reset(picture p)
{
    states_.clear();
    states_.push_back(std::move(p));
    at_ = 0;
    saved_ = 0;
}

bool history::commit(picture p)
{
    if (p == states_[at_]) {
        return false;
    }
    states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(at_) + 1, states_.end());
    // The saved state was among the redo states just dropped, so no index stands for it any more.
    if (saved_ > static_cast<long long>(at_)) {
        saved_ = -1;
    }
    states_.push_back(std::move(p));
    ++at_;
    if (states_.size() > steps_ + 1) {
        states_.pop_front();
        --at_;
        // Indexes move down with the dropped front; a saved state at 0 was that front and becomes
        // -1.
        saved_ = saved_ > 0 ? saved_ - 1 : -1;
    }
    return true;
}

bool history::undo()
{
    if (at_ == 0) {
        return false;
    }
    --at_;
    return true;
}

bool history::redo()
{
    if (at_ + 1 >= states_.size()) {
        return false;
    }
    ++at_;
    return true;
}

} // namespace workbench
