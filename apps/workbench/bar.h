// The bottom text row: the tool menu and the status (colours, style, fill,
// write mode, pattern, unsaved mark), messages, and the questions the
// workbench asks. The picture's row underneath is kept while the bar shows.
#pragma once

#include "apps/workbench/commands.h"
#include "apps/workbench/settings.h"

#include "platform/helpers/intarray.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace workbench {

class bar {
public:
    // Draws the bar over the bottom row, keeping the row first if the bar
    // is not up already. A message set since the last show takes the place
    // of the status once.
    void show(const settings& s, act tool, bool unsaved);
    // Puts the picture's bottom row back.
    void hide();
    // The screen was replaced as a whole: the kept row is void.
    void forget() { up_ = false; }
    bool up() const { return up_; }

    // Shown by the next show, and on standard error at once.
    void message(const std::string& text);

    // The command of the bar cell at pixel column x, if any.
    std::optional<act> at(int x) const;

    // Asks for a line of text on the bar in the library's line editor,
    // starting from text (or from nothing when text is longer than the
    // field): Enter keeps it, Esc or a right click gives nothing.
    std::optional<std::string> ask(const std::string& prompt, std::string text);
    // Asks a question answered with Y or N; a left click is yes, anything
    // else no.
    bool confirm(const std::string& question);

private:
    struct cell {
        int col;
        std::string text;
        int colour;
        std::optional<act> what;
    };
    void print(const std::vector<cell>& cells);
    void open(); // keeps the row and blanks the bar

    pixola::intarray row_{2 + 320 * 8 / 2};
    bool up_ = false;
    std::string message_;
    std::vector<cell> cells_;
};

// The two colours the bar writes in: the one farthest from the paper
// (colour 0) and, for the current tool, one far from both.
struct inks {
    int plain, lit;
};
inks bar_inks();
// The same for a colour table of 768 bytes.
inks inks_of(const std::uint8_t* dac);
// The squared distance of colours a and b in a colour table of 768 bytes.
int distance(const std::uint8_t* dac, int a, int b);

} // namespace workbench
