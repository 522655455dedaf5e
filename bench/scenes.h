// Pictures and inputs shared by the benchmark files that must do the same
// work with pixola and with the peer libraries. Standard types only, so that
// the peers' headers can sit beside it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace bench_scenes {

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
// Wall pillars one pixel wide at every fourth column, rows 0 to 197, on an
// open floor of rows 198 and 199: a comb of 80 narrow bays.
picture pillars();
// A maze as above whose corridors are `corridor` pixels wide (walls one pixel).
picture maze(int corridor);
// A blank screen with a closed wall box round a side x side square at the
// top-left corner; its inside is the fill area.
picture box(int side);

// Where each fill picture is seeded: the top-left corner, the middle, and
// the bottom-left corner just above the last row (all open pixels).
struct seed {
    int x, y;
};
constexpr seed seeds[] = {{0, 0}, {160, 100}, {0, 198}};
// Seed k of the fill rows (bench/rows.h): seeds[k], or for 3 the bottom middle.
constexpr seed seed_of(long k) { return k < 3 ? seeds[k] : seed{160, 199}; }

// A 16 x 16 sprite: a transparent (colour 0) border round a coloured block.
std::array<std::uint8_t, 256> sprite();
// 1000 places for it, all wholly on the screen.
std::vector<std::pair<int, int>> sprite_places();

// The line fan: 100 lines from (0, 0) to (319 - 3k, 199), and its pixel count.
constexpr int fan_lines = 100;
constexpr int fan_end(int k) { return 319 - 3 * k; }
long fan_pixels();

// The frame-buffer offsets of the pixels of a line from (x0, y0) to (x1, y1),
// Bresenham from the first end, appended to out: the bare stores of a line.
void append_line_offsets(std::vector<int>& out, int x0, int y0, int x1, int y1);
// The fan's offsets, line by line.
std::vector<int> fan_offsets();
// A star of 200 vertices round the centre of the screen, 100 points at
// radius 95 between 100 at radius 40, closed by repeating the first.
std::vector<std::array<int, 2>> star_points();

// A 16 x 16 image for scaling, the same bytes for every library.
std::array<std::uint8_t, 256> stretch_source();
// A w x h image of the same kind, row by row.
std::vector<std::uint8_t> stretch_source(int w, int h);

// Lines of `length` pixels from (0, 0): 32 x-major lines with slopes from 0
// towards 1, half of them turned y-major when the screen is tall enough.
struct line_ends {
    int x0, y0, x1, y1;
};
std::vector<line_ends> lines_of(int length);

// n spans over the screen (rows 0..199, one pixel apart within a row), in
// the painter's order (0), reversed (1) or shuffled with a fixed seed (2).
struct run {
    std::int16_t y, x0, x1;
};
std::vector<run> spans_of(int n, int order);

// The game's first screen of a round: the gradient sky with 33 targets,
// ground and status strips, and its colour table (768 six-bit values).
struct screen {
    picture pixels;
    std::array<std::uint8_t, 768> dac;
};
const screen& game_screen();
// That screen as a PCX file, as pixola writes it; every decoder reads these bytes.
const std::vector<std::uint8_t>& game_pcx();
// That screen as Allegro 4 writes it (defined with the peers): the peers'
// own plain picture, which every decoder reads too.
const std::vector<std::uint8_t>& peer_pcx();
// Puts the game screen and its colours on pixola's machine.
void show_game_screen();
// A picture whose colours change at every pixel with probability 1/2 (runs
// of two on average, half of the colours 192 or more), with the game's
// colours, and its PCX file as pixola writes it.
const screen& short_run_screen();
const std::vector<std::uint8_t>& short_run_pcx();
// A picture made of runs of `length` pixels (1..320) and its PCX file:
// about 64,000 / min(length, 63) run-length codes.
const screen& run_screen(int length);
std::vector<std::uint8_t> pcx_of(const screen& s);
// The number of run-length codes (single bytes and count-value pairs) of a PCX file's data.
long pcx_codes(const std::vector<std::uint8_t>& file);

// Installs a machine that never ends the run: no input, a clock that only
// moves when the program waits (so a wait for the retrace costs only its
// bookkeeping), and the graphics mode set.
void quiet_machine();

// A file of this run's own in the temporary folder, "pixola-bench-PID-WHAT.pcx".
std::string scratch_file(const char* what);
// That file written with contents; its name, or empty when it cannot be written.
std::string write_scratch_file(const char* what, const std::vector<std::uint8_t>& contents);

// How many bytes of two pictures differ.
long changed(const std::uint8_t* a, const std::uint8_t* b, int n = bytes);

} // namespace bench_scenes
