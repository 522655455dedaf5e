#include "pixola/routines/pcx.h"

#include "pixola/devices/palette.h"
#include "platform/services/files.h"
#include "platform/services/runtime.h"
#include "tests/routines/pcx_files.h"
#include "tests/support/screen_fixture.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

namespace pixola::test {
namespace {

namespace fs = std::filesystem;

using bytes = std::vector<u8>;

// In a child process: saves with room for only 20000 bytes in any file and
// ends with 3 when the save failed and cleaned up after itself.
[[noreturn]] void save_on_full_disk(const std::string& name)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{20000, 20000};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
        savepcx(name);
    } catch (const fileerror&) {
        std::_Exit(std::filesystem::exists(name + ".$$$") ? 4 : 3);
    }
    std::_Exit(0);
}

class pcxtest : public screen_test {
protected:
    pcxtest()
    {
        dir_ = fs::temp_directory_path() / ("routines-pcx-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    ~pcxtest() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    static palstring palette()
    {
        palstring p(palbytes, '\0');
        getpal(p);
        return p;
    }
    static void setpalette(const std::function<int(int)>& byte)
    {
        palstring p(palbytes, '\0');
        for (int k = 0; k < 768; ++k) {
            p[static_cast<std::size_t>(k)] = static_cast<char>(byte(k));
        }
        setpal(p);
    }
    // A picture with long runs, noise and colours above 191, as art has.
    static void draw_picture()
    {
        std::mt19937 rng(3);
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                const int c =
                    y < 60 ? 192 + y / 2 : (y < 120 ? (x / 16) * 13 : static_cast<int>(rng() % 256));
                fb()[320 * y + x] = static_cast<u8>(c);
            }
        }
        setpalette([](int k) { return (k * 37) % 64; });
    }
    static bytes save()
    {
        bytes out;
        savepcxbytes([&](std::span<const u8> b) { out.insert(out.end(), b.begin(), b.end()); });
        return out;
    }
    static bytes read_file(const std::string& name)
    {
        std::ifstream f(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    static void write_file(const std::string& name, const bytes& b)
    {
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }

    fs::path dir_;
};

TEST_F(pcxtest, RowsAreRunLengthCoded)
{
    struct row {
        const char* name;
        std::function<int(int)> pixel;
        bytes coded;
    };
    const row rows[] = {
        {"all colour 5", [](int) { return 5; }, {255, 5, 255, 5, 255, 5, 255, 5, 255, 5, 197, 5}},
        {"lone 200",
         [](int x) { return x == 0 ? 200 : 0; },
         {193, 200, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 196, 0}},
        {"lone 100",
         [](int x) { return x == 0 ? 100 : 0; },
         {100, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 196, 0}},
        {"two 7s",
         [](int x) { return x < 2 ? 7 : 0; },
         {194, 7, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 195, 0}},
        {"run of 63 at the end",
         [](int x) { return x < 257 ? 1 : 2; },
         {255, 1, 255, 1, 255, 1, 255, 1, 197, 1, 255, 2}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        clear(0);
        for (int x = 0; x < 320; ++x) {
            fb()[x] = static_cast<u8>(r.pixel(x));
        }
        const bytes f = save();
        // Every other (black) row is 12 bytes.
        ASSERT_EQ(f.size(), 128 + r.coded.size() + 199 * 12 + 769);
        EXPECT_EQ(bytes(f.begin() + 128, f.begin() + 128 + static_cast<long>(r.coded.size())), r.coded);
        const auto screen = snapshot();
        clear(9);
        loadpcxbytes(f);
        EXPECT_TRUE(showing(screen));
    }
}

// The image data coded pixel by pixel, each run emitted as the next colour
// comes or as it reaches 63, the last run of a row at the row's end.
bytes coded_pixel_by_pixel(const u8* screen)
{
    bytes out;
    const auto emit = [&out](int length, u8 value) {
        if (length == 1 && value < 192) {
            out.push_back(value);
        } else {
            out.insert(out.end(), {static_cast<u8>(192 + length), value});
        }
    };
    for (int y = 0; y < 200; ++y) {
        const u8* row = screen + 320 * y;
        u8 value = row[0];
        int length = 0;
        for (int x = 0; x < 320; ++x) {
            if (row[x] != value) {
                if (length > 0) {
                    emit(length, value);
                }
                value = row[x];
                length = 0;
            }
            if (++length == 63) {
                emit(63, value);
                length = 0;
            }
        }
        if (length > 0) {
            emit(length, value);
        }
    }
    return out;
}

// Rows of runs of every length from 1 to 130 at every column phase, in
// colours below and above 192, and rows that end on a run of 63.
TEST_F(pcxtest, RowsCodeAsPixelByPixel)
{
    std::mt19937 rng(11);
    for (int y = 0; y < 200; ++y) {
        u8* row = fb() + 320 * y;
        int x = y % 8;
        std::fill_n(row, x, static_cast<u8>(y));
        for (int length = 1 + y % 130; x < 320; length = 1 + static_cast<int>(rng() % (y < 100 ? 4 : 130))) {
            const auto value = static_cast<u8>(y % 3 == 0 ? 190 + rng() % 4 : rng() % 256);
            std::fill_n(row + x, std::min(length, 320 - x), value);
            x += length;
        }
    }
    for (int y : {50, 51}) {
        std::fill_n(fb() + 320 * y + 320 - 63 * (y - 49), 63 * (y - 49), static_cast<u8>(200));
    }
    const bytes f = save();
    const bytes expected = coded_pixel_by_pixel(fb());
    ASSERT_EQ(f.size(), 128 + expected.size() + 769);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), f.begin() + 128));
}

TEST_F(pcxtest, HeaderAndPaletteBlock)
{
    setpalette([](int k) { return k == 0 ? 65 : k % 64; });
    const bytes f = save();
    bytes header(128, 0);
    for (const auto& [at, v] : {std::pair{0, 10},
                                {1, 5},
                                {2, 1},
                                {3, 8},
                                {8, 63},
                                {9, 1},
                                {10, 199},
                                {12, 64},
                                {13, 1},
                                {14, 200},
                                {65, 1},
                                {66, 64},
                                {67, 1}}) {
        header[static_cast<std::size_t>(at)] = static_cast<u8>(v);
    }
    EXPECT_EQ(bytes(f.begin(), f.begin() + 128), header);
    const auto block = f.end() - 769;
    EXPECT_EQ(block[0], 12);
    EXPECT_EQ(block[1], 4); // register 0 keeps the low 6 bits of 65
    for (int k = 1; k < 768; ++k) {
        ASSERT_EQ(block[k + 1], (k % 64) * 4) << k;
    }
}

TEST_F(pcxtest, OutputLeavesInPiecesWithEachRowShownInverted)
{
    draw_picture();
    const auto screen = snapshot();
    setwmode(5);
    std::vector<std::size_t> pieces;
    int invertedrows = 0;
    savepcxbytes([&](std::span<const u8> b) {
        pieces.push_back(b.size());
        int differ = 0;
        for (int y = 0; y < 200; ++y) {
            const bool flipped =
                at(0, y) == (screen[320 * y] ^ 255) && at(319, y) == (screen[320 * y + 319] ^ 255);
            differ += !std::equal(fb() + 320 * y, fb() + 320 * y + 320, screen.begin() + 320 * y);
            invertedrows += flipped;
        }
        EXPECT_LE(differ, 1);
    });
    EXPECT_TRUE(showing(screen));
    EXPECT_EQ(getwmode(), 5);
    ASSERT_GE(pieces.size(), 4u);
    EXPECT_EQ(pieces.front(), 128u);
    EXPECT_EQ(pieces.back(), 769u);
    for (std::size_t k = 1; k + 2 < pieces.size(); ++k) {
        EXPECT_GE(pieces[k], 8000u);
        EXPECT_LE(pieces[k], 10000u);
    }
    EXPECT_EQ(invertedrows, static_cast<int>(pieces.size()) - 3); // every piece but the last of the data
}

TEST_F(pcxtest, FailingSinkLeavesScreenAndModeAsTheyWere)
{
    draw_picture();
    const auto screen = snapshot();
    setwmode(2);
    int pieces = 0;
    EXPECT_THROW(savepcxbytes([&](std::span<const u8>) {
                     if (++pieces == 2) {
                         throw fileerror("Disk full");
                     }
                 }),
                 fileerror);
    EXPECT_TRUE(showing(screen));
    EXPECT_EQ(getwmode(), 2);
}

TEST_F(pcxtest, SaveAndLoadRoundTrip)
{
    draw_picture();
    const auto screen = snapshot();
    const auto pal = palette();
    const std::string name = path("ROUND.PCX");
    write_file(name, bytes(5000, 1)); // replaced
    savepcx(name);
    const bytes f = read_file(name);
    EXPECT_EQ(f, save());
    EXPECT_GT(f.size(), 128 + 2 * pcxchunkbytes + 769);
    EXPECT_FALSE(fs::exists(name + ".$$$"));

    for (const bool fromfile : {true, false}) {
        clear(0);
        setpalette([](int) { return 0; });
        if (fromfile) {
            loadpcx(path("round.pcx")); // names match in any case
        } else {
            loadpcxbytes(f);
        }
        EXPECT_TRUE(showing(screen));
        EXPECT_EQ(palette(), pal);
    }
}

// A host quit thrown through loadpcx (here from its wait for the retrace
// before the colour table changes) closes the file and puts the write mode
// back on its way out.
TEST(pcxquit, AQuitUnwindsThroughTheLoaderCleanly)
{
    const auto name =
        (fs::temp_directory_path() / ("pcx-quit-" + std::to_string(::getpid()) + ".pcx")).string();
    {
        headless drawing;
        drawing.run([&] {
            setgraphics();
            savepcx(name);
        });
    }
    headless machine("wait 1\nend\n");
    const int free = freechannel();
    setwmode(5);
    EXPECT_EQ(machine.run([&] {
        setgraphics();
        for (;;) {
            loadpcx(name);
        }
    }),
              0);
    EXPECT_EQ(freechannel(), free);
    EXPECT_EQ(getwmode(), 5);
    fs::remove(name);
}

// From a file the data come in chunks. A run whose count byte ends one
// chunk, and one that ends a chunk with both its bytes, decode as they do
// from memory, where the whole data is one chunk.
TEST_F(pcxtest, RunsAcrossChunkEnds)
{
    for (const std::size_t lone : {pcxchunkbytes - 1, pcxchunkbytes - 2, pcxchunkbytes - 3}) {
        SCOPED_TRACE(testing::Message() << lone << " lone pixels first");
        const bytes f = runs_after(lone, 40).bytes();
        clear(0);
        loadpcxbytes(f);
        const auto frommemory = snapshot();
        EXPECT_EQ(at(static_cast<int>(lone % 320), static_cast<int>(lone / 320)), 200);
        EXPECT_EQ(at(static_cast<int>((lone + 6) % 320), static_cast<int>((lone + 6) / 320)), 193);
        clear(0);
        write_file(path("CHUNKS.PCX"), f);
        loadpcx(path("CHUNKS.PCX"));
        EXPECT_TRUE(showing(frommemory));
    }
}

TEST_F(pcxtest, FailedSaveKeepsTheOldFile)
{
    const std::string name = path("OLD.PCX");
    const bytes old(3000, 42);

    // No file can be made beside the target.
    EXPECT_THROW(savepcx(path("NOFOLDER/NEW.PCX")), fileerror);
    write_file(name, old);

    // The finished file cannot take the target's place.
    const std::string folder = path("FOLDER.PCX");
    fs::create_directory(folder);
    EXPECT_THROW(savepcx(folder), fileerror);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_FALSE(fs::exists(folder + ".$$$"));

    // The disk fills up half-way through the picture.
    draw_picture();
    EXPECT_EXIT(save_on_full_disk(name), testing::ExitedWithCode(3), "");
    EXPECT_EQ(read_file(name), old);
    EXPECT_FALSE(fs::exists(name + ".$$$"));
}

// Whatever another program planted at the usual temporary name (a link to
// a file elsewhere, a folder, a pipe) is neither followed nor touched: the
// picture still replaces the target, which stays a plain file with the
// permission bits it had.
TEST_F(pcxtest, PlantedTemporaryNamesAreNotFollowed)
{
    draw_picture();
    const bytes picture = save();
    const std::string name = path("SHARED.PCX"), elsewhere = path("ELSEWHERE");
    const bytes victim(50, 7);
    const std::vector<std::function<void(const std::string&)>> plants = {
        [&](const std::string& at) { fs::create_symlink(elsewhere, at); },
        [&](const std::string& at) { fs::create_symlink(path("DANGLING"), at); },
        [](const std::string& at) { fs::create_directory(at); },
        [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
    };
    for (std::size_t k = 0; k < plants.size(); ++k) {
        SCOPED_TRACE(k);
        write_file(elsewhere, victim);
        write_file(name, bytes(10, 1));
        fs::permissions(name, fs::perms::owner_read | fs::perms::owner_write);
        plants[k](name + ".$$$");
        const auto planted = fs::symlink_status(name + ".$$$").type();
        savepcx(name);
        EXPECT_EQ(read_file(name), picture);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name)));
        EXPECT_EQ(fs::status(name).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(read_file(elsewhere), victim);
        EXPECT_FALSE(fs::exists(path("DANGLING")));
        EXPECT_EQ(fs::symlink_status(name + ".$$$").type(), planted);
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) {
            ++files;
        }
        EXPECT_EQ(files, 3u); // the target, the plant and the file it points at
        fs::remove_all(name + ".$$$");
    }
}

// A file past 4 GiB that starts like a small picture has no palette at its
// true end: it is not loaded, however its length looks modulo 2^32.
TEST_F(pcxtest, HugeFileIsJudgedByItsTrueLength)
{
    draw_picture();
    const bytes picture = save();
    const std::string name = path("HUGE.PCX");
    write_file(name, picture);
    fs::resize_file(name, (std::uintmax_t{1} << 32) + picture.size());
    clear(9);
    const auto before = snapshot();
    loadpcx(name);
    EXPECT_TRUE(showing(before));
    const int ch = freechannel();
    fileopen(name, filemode::binary, ch);
    EXPECT_EQ(filelength(ch), INT32_MAX);
    EXPECT_EQ(filebytes(ch), static_cast<std::int64_t>((std::uintmax_t{1} << 32) + picture.size()));
    fileclose(ch);
}

// The temporary name is the target's own host name with ".$$$" added: a
// file an earlier save left at that name is removed, also one another
// program makes between two saves in a row, and the save leaves only the
// picture. Names in other cases are not the save's and stay as they are.
TEST_F(pcxtest, SavesClearWhatWasLeftAtTheirTemporaryName)
{
    draw_picture();
    const bytes picture = save();
    const auto listing = [this] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    write_file(path("SKY.PCX.$$$"), bytes(100, 1));
    savepcx(path("SKY.PCX")); // a new target: its name as given
    EXPECT_EQ(listing(), (std::vector<std::string>{"SKY.PCX"}));
    fs::rename(path("SKY.PCX"), path("Sky.Pcx"));
    const bytes other(100, 2);
    write_file(path("sky.pcx.$$$"), other);
    for (int k = 0; k < 2; ++k) {
        write_file(path("Sky.Pcx.$$$"), bytes(100, 1));
        savepcx(path("SKY.PCX")); // the target as it is named on the disk
        EXPECT_EQ(listing(), (std::vector<std::string>{"Sky.Pcx", "sky.pcx.$$$"}));
        EXPECT_EQ(read_file(path("Sky.Pcx")), picture);
        EXPECT_EQ(read_file(path("sky.pcx.$$$")), other);
    }
    // A new picture in a folder named in another case goes to that folder.
    fs::create_directory(path("Art"));
    savepcx(path("ART/NEW.PCX"));
    EXPECT_EQ(read_file(path("Art/NEW.PCX")), picture);
    EXPECT_EQ(std::distance(fs::directory_iterator(path("Art")), fs::directory_iterator()), 1);
}

TEST_F(pcxtest, MissingNameDrawsNothingAndMakesNoFile)
{
    clear(77);
    const auto pal = palette();
    loadpcx(path("NOSUCH.PCX"));
    EXPECT_FALSE(fs::exists(path("NOSUCH.PCX")));
    EXPECT_EQ(count_not(77), 0);
    EXPECT_EQ(palette(), pal);
}

// What a loaded picture shows: the colour of (x, y), or -1 where the screen
// is left alone.
using shown = std::function<int(int, int)>;

shown plain_area(int columns, int rows)
{
    return [=](int x, int y) { return x < columns && y < rows ? (y * 7 + x) % 192 : -1; };
}

pcx_file with_data(pcx_file p, bytes data)
{
    p.data = std::move(data);
    return p;
}

pcx_file tweak(pcx_file p, const std::function<void(pcx_file&)>& change)
{
    change(p);
    return p;
}

TEST_F(pcxtest, LoaderCasesTable)
{
    const pcx_file small = plain_picture(20, 10);
    bytes cutmidrow(small.data.begin(), small.data.begin() + 67);
    bytes cutmidrun(small.data.begin(), small.data.begin() + 20);
    cutmidrun.push_back(0xC5);
    const pcx_file narrow = tweak(plain_picture(10, 4), [](pcx_file& p) { p.xmax = 19; });
    const pcx_file huge = tweak(plain_picture(20, 2), [](pcx_file& p) { p.bytesperline = 30000; });
    const pcx_file four = tweak(plain_picture(4, 2), [](pcx_file&) {});

    struct row {
        const char* name;
        pcx_file file;
        shown expect; // null: not accepted
    };
    const row rows[] = {
        {"100 x 50", plain_picture(100, 50), plain_area(100, 50)},
        {"400 wide", plain_picture(400, 3), plain_area(320, 3)},
        {"250 high", plain_picture(10, 250), plain_area(10, 200)},
        {"offset corner", tweak(small, [](pcx_file& p) { p.xmin = 5, p.xmax = 24, p.ymin = -3, p.ymax = 6; }),
         plain_area(20, 10)},
        {"data end mid-row", with_data(small, cutmidrow),
         [](int x, int y) { return (y < 3 && x < 20) || (y == 3 && x < 7) ? (y * 7 + x) % 192 : -1; }},
        {"data end mid-run", with_data(small, cutmidrun), plain_area(20, 1)},
        {"BytesPerLine below width", narrow,
         [](int x, int y) { return x < 10 && y < 4 ? (y * 7 + x) % 192 : -1; }},
        {"BytesPerLine huge", huge, [](int x, int y) { return y == 0 && x < 20 ? x : -1; }},
        {"run cut at line end", with_data(four, {0xC6, 9, 1, 2, 3, 4}),
         [](int x, int y) { return x < 4 && y < 2 ? (y == 0 ? 9 : x + 1) : -1; }},
        {"count 0 writes nothing", with_data(four, {0xC0, 50, 1, 2, 3, 4, 0xC4, 200}),
         [](int x, int y) { return x < 4 && y < 2 ? (y == 0 ? x + 1 : 200) : -1; }},
        {"width below 1", tweak(small, [](pcx_file& p) { p.xmax = -1; }), nullptr},
        {"height below 1", tweak(small, [](pcx_file& p) { p.ymin = 10, p.ymax = 0; }), nullptr},
        {"wide header wraps", tweak(small, [](pcx_file& p) { p.xmin = -32768, p.xmax = 32767; }),
         plain_area(20, 10)},
        {"BytesPerLine 0", tweak(small, [](pcx_file& p) { p.bytesperline = 0; }), nullptr},
        {"BytesPerLine negative", tweak(small, [](pcx_file& p) { p.bytesperline = -4; }), nullptr},
        {"manufacturer", tweak(small, [](pcx_file& p) { p.signature[0] = 11; }), nullptr},
        {"version", tweak(small, [](pcx_file& p) { p.signature[1] = 3; }), nullptr},
        {"encoding", tweak(small, [](pcx_file& p) { p.signature[2] = 0; }), nullptr},
        {"bits", tweak(small, [](pcx_file& p) { p.signature[3] = 4; }), nullptr},
        {"planes", tweak(small, [](pcx_file& p) { p.planes = 3; }), nullptr},
        {"marker", tweak(small, [](pcx_file& p) { p.marker = 10; }), nullptr},
        {"897 bytes", tweak(plain_picture(1, 1), [](pcx_file& p) { p.data.clear(); }), nullptr},
    };
    for (const bool fromfile : {false, true}) {
        for (const row& r : rows) {
            SCOPED_TRACE(testing::Message() << r.name << (fromfile ? " (file)" : " (memory)"));
            clear(77);
            setpalette([](int) { return 1; });
            const bytes f = r.file.bytes();
            if (fromfile) {
                write_file(path("CASE.PCX"), f);
                loadpcx(path("CASE.PCX"));
            } else {
                loadpcxbytes(f);
            }
            int wrong = 0;
            for (int y = 0; y < 200 && wrong < 5; ++y) {
                for (int x = 0; x < 320 && wrong < 5; ++x) {
                    const int e = r.expect ? r.expect(x, y) : -1;
                    if (at(x, y) != (e < 0 ? 77 : e)) {
                        ADD_FAILURE() << "pixel " << x << "," << y << " is " << at(x, y) << ", not " << e;
                        ++wrong;
                    }
                }
            }
            const palstring pal = palette();
            EXPECT_EQ(static_cast<u8>(pal[0]), r.expect ? 0 : 1);
            EXPECT_EQ(static_cast<u8>(pal[255]), r.expect ? 63 : 1); // 255 / 4
            EXPECT_EQ(static_cast<u8>(pal[3]), r.expect ? 0 : 1);    // 3 / 4
        }
    }
}

} // namespace
} // namespace pixola::test
