// The plain row store against one byte at a time: every length up to past
// the point where it hands over to memset, at every start within two
// cache lines, touching nothing before or after the run.
#include "pixola/core/plainstores.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace pixola::testing
