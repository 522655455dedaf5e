// An in-process machine for the game's tests whose input is decided at
// every poll point by the test itself, from the game's own state: a player
// that aims at live targets, or a hand that presses a button at a moment.
// Virtual clock; text, tones and notes are recorded.
#pragma once

#include "platform/host.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace skyplink::test {

struct textline {
    int row, col, colour;
    std::string text;
};

class bot_machine final : public pixola::host::backend, public pixola::host::observer {
public:
    // Called at every poll point; feed input through the sink.
    std::function<void(bot_machine&, pixola::host::inputsink&)> player;
    bool pointer_present = true;
    // The run ends with status 3 once the clock passes this.
    std::int64_t limit_us = 600'000'000;

    std::vector<textline> texts;
    std::vector<std::pair<int, double>> tones;
    std::vector<std::string> notes;
    int beeps = 0;

    std::vector<std::string> texts_only() const;
    int count(std::string_view notestring) const;

    bool opendisplay() override { return true; }
    bool haspointer() const override { return pointer_present; }
    double midnightseconds() const override { return 36000; }
    std::int64_t nowus() override { return now_; }
    void pump(pixola::host::inputsink& sink) override;
    std::optional<int> quitstatus() override;
    void present(const pixola::host::frameview&) override {}
    void sleepuntil(std::int64_t us) override;
    void waitevent(std::int64_t us) override;
    void sound(std::int64_t, std::int64_t, int) override {}
    pixola::host::observer* tracer() override { return this; }
    void ontext(int row, int col, int colour, std::string_view text) override;
    void ontone(int hz, double ticks) override { tones.emplace_back(hz, ticks); }
    void onbeep() override { ++beeps; }
    void onnotes(std::string_view s) override { notes.emplace_back(s); }

private:
    std::int64_t now_ = 0;
};

// Installs a fresh machine (every service back at power-on) and returns it.
bot_machine& install_bot();
// Runs body; the status of a host quit, or nothing when body returned.
std::optional<int> run_bot(const std::function<void()>& body);

} // namespace skyplink::test
