// Buttons as the program reads them. A press the host delivers together
// with its release (a quick click, a touchpad tap, a controller button
// tapped between two polls) would be over before the program looks: a
// pressed button reads as down from the next read on, for at least hold_us
// from that read. Every wait that reads the
// buttons several times in a row then sees the same press, and a pass that
// reads them once per frame sees it once.
#pragma once

#include <array>
#include <cstdint>

namespace pixola::detail {

class press_latch {
public:
    static constexpr std::int64_t hold_us = 10000;

    // Buttons (bits 0..7) that went down.
    void pressed(unsigned bits)
    {
        latched_ |= bits;
        seen_ &= ~bits;
    }

    // What a read at host time now reports, given the buttons held.
    unsigned read(unsigned held, std::int64_t now)
    {
        for (unsigned i = 0; i < shownat_.size(); ++i) {
            const unsigned bit = 1u << i;
            if ((seen_ & bit) != 0 && now - shownat_[i] >= hold_us) {
                latched_ &= ~bit;
                seen_ &= ~bit;
            } else if ((latched_ & ~seen_ & bit) != 0) {
                shownat_[i] = now;
                seen_ |= bit;
            }
        }
        return held | latched_;
    }

private:
    unsigned latched_ = 0;                  // pressed, maybe released since, not shown long enough
    unsigned seen_ = 0;                     // latched buttons a read has shown
    std::array<std::int64_t, 8> shownat_{}; // the first read that showed each
};

} // namespace pixola::detail
