// Pictures and inputs shared by the benchmark files that must do the same
// work with pixola and with the peer libraries. Standard types only, so that
// the peers' headers can sit beside it.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace benchscenes {

constexpr int width = 320;
constexpr int height = 200;
constexpr int bytes = width * height;
using picture = std::array<std::uint8_t, bytes>;

// Colour of the walls in the fill pictures; the rest is 0.
constexpr std::uint8_t wall = 4;
// A perfect maze: cells at even x and y, joined by a seeded depth-first walk.
picture maze();
// One wall dot at every odd x and odd y.
picture checker();
picture blank();

// A 16 x 16 sprite: a transparent (colour 0) border round a coloured block.
std::array<std::uint8_t, 256> sprite();
// 1000 places for it, all wholly on the screen.
std::vector<std::pair<int, int>> spriteplaces();

// The line fan: 100 lines from (0, 0) to (319 - 3k, 199), and its pixel count.
constexpr int fanlines = 100;
constexpr int fanend(int k) { return 319 - 3 * k; }
long fanpixels();

// A 16 x 16 image for scaling, the same bytes for every library.
std::array<std::uint8_t, 256> stretchsource();

// The game's first screen of a round: the gradient sky with 33 targets,
// ground and status strips, and its colour table (768 six-bit values).
struct screen {
    picture pixels;
    std::array<std::uint8_t, 768> dac;
};
const screen& gamescreen();
// That screen as a PCX file, as pixola writes it; every decoder reads these bytes.
const std::vector<std::uint8_t>& gamepcx();
// Puts the game screen and its colours on pixola's machine.
void showgamescreen();

// Installs a machine that never ends the run: no input, a clock that only
// moves when the program waits (so a wait for the retrace costs only its
// bookkeeping), and the graphics mode set.
void quietmachine();

// How many bytes of two pictures differ.
long changed(const std::uint8_t* a, const std::uint8_t* b, int n = bytes);

} // namespace benchscenes
