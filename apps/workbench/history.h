// The workbench's undo history: whole pictures, the frame buffer with the
// colour table, one for each change, so any tool (a palette rotation as
// much as a brush stroke) can be taken back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace workbench {

// The 64,000 pixels followed by the 768 colour-table bytes.
using picture = std::vector<std::uint8_t>;

// The picture on the screen now, and putting one back.
picture take_picture();
void show_picture(const picture& p);

class history {
public:
    // Keeps up to steps changes to undo.
    explicit history(std::size_t steps = 32);

    // Starts over from p, as saved: nothing to undo or redo.
    void reset(picture p);
    // Records p as the next state when it differs from the current one,
    // dropping the states that could have been redone; true when it did.
    bool commit(picture p);
    // Steps back or forward; false, with nothing changed, at either end.
    bool undo();
    bool redo();
    const picture& current() const { return states_[at_]; }

    // The current state is the one on disk now.
    void mark_saved() { saved_ = static_cast<long long>(at_); }
    bool unsaved() const { return saved_ != static_cast<long long>(at_); }

private:
    std::deque<picture> states_;
    std::size_t at_ = 0;
    std::size_t steps_;
    long long saved_ = 0; // index of the saved state, -1 once it is gone
};

} // namespace workbench
