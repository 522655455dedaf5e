// A picture file too large to be read whole is read in chunks: runs that
// straddle a chunk's end, and the rows past the screen, come out as they do
// from memory.
#include "pixola/devices/palette.h"
#include "pixola/routines/pcx.h"
#include "tests/routines/pcx_files.h"
#include "tests/support/screen_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace pixola::test {
namespace {

namespace fs = std::filesystem;

using pcxchunkstest = screen_test;

TEST_F(pcxchunkstest, LargeFilesDecodeAsFromMemory)
{
    const fs::path dir = fs::temp_directory_path() / ("routines-pcxchunks-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string name = (dir / "LARGE.PCX").string();
    for (const std::size_t lone : {pcxchunkbytes - 1, pcxchunkbytes - 2, 3 * pcxchunkbytes - 3}) {
        SCOPED_TRACE(testing::Message() << lone << " lone pixels first");
        // 1000 rows of 320 bytes: 320 KB of data.
        const auto f = runs_after(lone, 1000).bytes();
        clear(0);
        loadpcxbytes(f);
        const auto frommemory = snapshot();
        palstring pal(palbytes, '\0');
        getpal(pal);
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(f.data()), static_cast<std::streamsize>(f.size()));
        clear(0);
        setpal(palstring(palbytes, '\0'));
        loadpcx(name);
        EXPECT_EQ(snapshot(), frommemory);
        palstring again(palbytes, '\0');
        getpal(again);
        EXPECT_EQ(again, pal);
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace pixola::test
