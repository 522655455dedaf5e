#include "apps/workbench/history.h"

#include "platform/machine.h"

#include <algorithm>
#include <utility>

namespace workbench {

namespace {

constexpr std::size_t dacbytes = 768;

} // namespace

picture takepicture()
{
    using pixola::machine::framebuffer;
    using pixola::machine::framebytes;
    picture p(framebytes + dacbytes);
    std::copy_n(framebuffer(), framebytes, p.begin());
    pixola::machine::dacreadall(p.data() + framebytes);
    return p;
}

void showpicture(const picture& p)
{
    using pixola::machine::framebuffer;
    using pixola::machine::framebytes;
    if (p.size() != framebytes + dacbytes) {
        return;
    }
    std::copy_n(p.begin(), framebytes, framebuffer());
    pixola::machine::dacwriteall(p.data() + framebytes);
}

history::history(std::size_t steps) : steps_(std::max<std::size_t>(steps, 1))
{
    states_.emplace_back();
}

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
    if (saved_ > static_cast<long long>(at_)) {
        saved_ = -1;
    }
    states_.push_back(std::move(p));
    ++at_;
    if (states_.size() > steps_ + 1) {
        states_.pop_front();
        --at_;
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
