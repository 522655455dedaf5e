// The plain row stores against one byte at a time: every length up to past
// the point where they hand over to memset, at every start within two
// cache lines, touching nothing before or after the runs.
#include "pixola/core/plainstores.h"
#include "platform/services/machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace pixola::testing {
namespace {

TEST(PlainStores, RowStoreCoversExactlyItsRun)
{
    constexpr std::size_t room = 64 + 2 * longest_block_run + 64;
    std::vector<u8> got(room), want(room);
    for (std::size_t start = 0; start < 128; ++start) {
        for (std::size_t n = 0; start + n + 16 <= room && n <= 2 * longest_block_run; ++n) {
            for (std::size_t i = 0; i < room; ++i) {
                got[i] = want[i] = static_cast<u8>(i * 7 + 3);
            }
            const auto value = static_cast<u8>(0xA0 + n % 64);
            fillbytes(got.data() + start, value, n);
            for (std::size_t i = start; i < start + n; ++i) {
                want[i] = value;
            }
            ASSERT_EQ(got, want) << "start " << start << " n " << n;
        }
    }
}

TEST(PlainStores, RowPairCoversExactlyItsTwoRuns)
{
    constexpr int width = machine::screenwidth;
    // The rows' block, which row_pair takes as its frame buffer.
    std::vector<u8> got(width * 10), want(width * 10);
    const int pairs[][2] = {{0, 1}, {2, 9}};
    for (const auto& rows : pairs) {
        for (int x0 = 0; x0 < 32; ++x0) {
            for (int x1 = x0; x1 < width && x1 - x0 < 2 * static_cast<int>(longest_block_run); ++x1) {
                for (std::size_t i = 0; i < got.size(); ++i) {
                    got[i] = want[i] = static_cast<u8>(i * 7 + 3);
                }
                const auto value = static_cast<u8>(0xA0 + x1 % 64);
                plainstores::row_pair(got.data(), rows[0], rows[1], x0, x1, value);
                for (const int y : rows) {
                    std::fill(want.begin() + width * y + x0, want.begin() + width * y + x1 + 1, value);
                }
                ASSERT_EQ(got, want) << "rows " << rows[0] << ", " << rows[1] << " x " << x0 << ".." << x1;
            }
        }
    }
}

} // namespace
} // namespace pixola::testing
