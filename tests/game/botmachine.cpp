#include "tests/game/botmachine.h"

#include <algorithm>
#include <memory>

namespace skyplink::test {

// A poll costs a little time, as on the headless machine, so that a loop of
// bare reads reaches the next frame and its wait.
void botmachine::pump(pixola::host::inputsink& sink)
{
    now_ += 10;
    if (player) {
        player(*this, sink);
    }
}

std::optional<int> botmachine::quitstatus()
{
    if (now_ > limitus) {
        return 3;
    }
    return std::nullopt;
}

void botmachine::sleepuntil(std::int64_t us) { now_ = std::max(now_, us); }

// Nothing arrives unasked: the player is asked again a millisecond on.
void botmachine::waitevent(std::int64_t us) { now_ = std::max(now_ + 1000, std::min(us, now_ + 1000)); }

void botmachine::ontext(int row, int col, int colour, std::string_view text)
{
    texts.push_back({row, col, colour, std::string(text)});
}

std::vector<std::string> botmachine::textsonly() const
{
    std::vector<std::string> out;
    for (const textline& t : texts) {
        out.push_back(t.text);
    }
    return out;
}

int botmachine::count(std::string_view notestring) const
{
    return static_cast<int>(std::count(notes.begin(), notes.end(), notestring));
}

botmachine& installbot()
{
    auto machine = std::make_unique<botmachine>();
    botmachine& ref = *machine;
    pixola::host::use(std::move(machine));
    return ref;
}

std::optional<int> runbot(const std::function<void()>& body)
{
    try {
        body();
    } catch (const pixola::host::quit& q) {
        return q.status;
    }
    return std::nullopt;
}

} // namespace skyplink::test
