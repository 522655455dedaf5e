#include "tests/game/botmachine.h"

#include <algorithm>
#include <memory>

namespace skyplink::test {

// A poll costs a little time, as on the headless machine, so that a loop of
// bare reads reaches the next frame and its wait.
void bot_machine::pump(pixola::host::inputsink& sink)
{
    now_ += 10;
    if (player) {
        player(*this, sink);
    }
}

std::optional<int> bot_machine::quitstatus()
{
    if (now_ > limit_us) {
        return 3;
    }
    return std::nullopt;
}

void bot_machine::sleepuntil(std::int64_t us) { now_ = std::max(now_, us); }

// Nothing arrives unasked: the player is asked again a millisecond on.
void bot_machine::waitevent(std::int64_t us) { now_ = std::max(now_ + 1000, std::min(us, now_ + 1000)); }

void bot_machine::ontext(int row, int col, int colour, std::string_view text)
{
    texts.push_back({row, col, colour, std::string(text)});
}

std::vector<std::string> bot_machine::texts_only() const
{
    std::vector<std::string> out;
    for (const textline& t : texts) {
        out.push_back(t.text);
    }
    return out;
}

int bot_machine::count(std::string_view notestring) const
{
    return static_cast<int>(std::count(notes.begin(), notes.end(), notestring));
}

bot_machine& install_bot()
{
    auto machine = std::make_unique<bot_machine>();
    bot_machine& ref = *machine;
    pixola::host::use(std::move(machine));
    return ref;
}

std::optional<int> run_bot(const std::function<void()>& body)
{
    try {
        body();
    } catch (const pixola::host::quit& q) {
        return q.status;
    }
    return std::nullopt;
}

} // namespace skyplink::test
