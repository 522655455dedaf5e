// Argument lists that several benchmark files run their rows over, so that
// pixola's rows and the peers' line up one to one.
#pragma once

#include <benchmark/benchmark.h>

namespace bench_rows {

// The line lengths from 2 pixels to the screen's width, closer together
// where a line's start-up costs most.
inline void line_lengths(benchmark::internal::Benchmark* b)
{
    b->ArgName("length");
    for (int length : {2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128, 160, 200, 256, 319}) {
        b->Arg(length);
    }
}

// The fill seeds: the three of bench/scenes.h seeds (0 to 2), and the
// bottom middle (3) as well.
inline void fill_seeds(benchmark::internal::Benchmark* b)
{
    b->ArgName("seed")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
}
inline void fill_seeds_and_bottom(benchmark::internal::Benchmark* b)
{
    b->ArgName("seed")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
}

// The sides of the square fill areas, doubling from 4 to 128, then the
// screen's height.
inline void box_sides(benchmark::internal::Benchmark* b)
{
    b->ArgName("side")->RangeMultiplier(2)->Range(4, 128)->Arg(199)->Unit(benchmark::kMicrosecond);
}

// The corridor widths of the fill mazes.
inline void corridor_widths(benchmark::internal::Benchmark* b)
{
    b->ArgName("width");
    for (int width : {1, 2, 3, 5, 9, 17}) {
        b->Arg(width);
    }
    b->Unit(benchmark::kMicrosecond);
}

// The widths of the sources stretched over the whole screen; 0 is the
// whole screen shrunk to half its width and height.
inline void stretch_sources(benchmark::internal::Benchmark* b)
{
    b->ArgName("source");
    for (int width : {16, 32, 64, 128, 160, 320, 0}) {
        b->Arg(width);
    }
}

// The lengths of the runs of the PCX run pictures (bench/scenes.h run_screen),
// up to and past the longest run one code holds (63).
inline void run_lengths(benchmark::internal::Benchmark* b)
{
    b->ArgName("run");
    for (int length : {1, 2, 4, 8, 16, 32, 63, 320}) {
        b->Arg(length);
    }
}

} // namespace bench_rows
