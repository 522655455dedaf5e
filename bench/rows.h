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

} // namespace bench_rows
