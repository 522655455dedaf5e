/*
 * Checks readdir and dirlist against real files on the host. The fixture builds a small tree in a
 * temporary folder and makes that the current one, so DOS-style patterns such as LIST\*.* resolve
 * inside it. The readdir tests look at the records and the count it fills in; the dirlist tests
 * run on a headless machine and compare the text lines that machine recorded. The free-space
 * figure depends on the host, so that line is checked for form and taken out before the rest is
 * compared.
 */
#include "pixola/devices/drives.h"
#include "pixola/tools/dirlist.h"
#include "platform/services/runtime.h"
#include "tests/support/headless_fixture.h"

#include "tests/support/folderfiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pixola {
namespace {

namespace fs = std::filesystem;
using test::stamp_file;
using strings = std::vector<std::string>;

// The stamp comes after the contents, since a later write would replace the modification time.
void makefile(const fs::path& p, std::uintmax_t size, int year, int month, int day, int hour, int minute)
{
    test::makefile(p, size);
    stamp_file(p, year, month, day, hour, minute);
}

// A folder LIST of the test's own, in a fresh current folder: a hidden file,
// a sub-folder, a name too long for a search, a large sparse file, and the
// "." and ".." of a sub-folder.
std::string right_align(std::int64_t n, std::size_t width)
{
    const auto t = std::to_string(n);
    // The sizes are unsigned, so the comparison keeps a number wider than its column from wrapping
    // round to a huge pad. For example, 7 in width 9 gets eight blanks.
    return std::string(width > t.size() ? width - t.size() : 0, ' ') + t;
}

struct Listing : ::testing::Test {
    test::headless machine;
    // Read before the constructor's body changes the current folder, so the destructor can go back
    // to it.
    fs::path home = fs::current_path();
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("pxl" + std::to_string(::getpid()));
    Listing()
    {
        // Clears what an aborted run with the same process id may have left.
        fs::remove_all(dir);
        fs::create_directories(dir / "LIST" / "GAMES");
        // The relative paths below, and the patterns in the tests, depend on this.
        fs::current_path(dir);
        makefile("LIST/TEST.BAS", 12345, 1991, 7, 5, 15, 4);
        makefile("LIST/README", 6, 2024, 3, 9, 0, 5);
        makefile("LIST/A.B", 1, 2000, 1, 1, 12, 30);
        makefile("LIST/BIG.DAT", 123456789, 1999, 12, 31, 23, 59);
        makefile("LIST/.env", 7, 2001, 2, 3, 4, 5);
        makefile("LIST/averylongname.text", 9, 2001, 2, 3, 4, 5);
        // Folders are stamped last, because creating an entry in a folder updates the folder's own
        // time. The stamps of LIST and of its parent are the ones expected for "." and "..".
        stamp_file("LIST/GAMES", 1990, 12, 25, 0, 0);
        stamp_file("LIST", 2010, 10, 10, 10, 10);
        stamp_file(".", 2011, 11, 11, 11, 11);
    }
    ~Listing() override
    {
        // Leaves the folder before deleting it, so the next test does not start in a current
        // folder that is gone.
        fs::current_path(home);
        fs::remove_all(dir);
    }
};

TEST_F(Listing, ReaddirFillsOneRecordPerEntry)
{
    std::string pattern = "C:LIST\\*.*";
    std::vector<direntry> entries;
    i16 count = -1;
    readdir(pattern, attrfolder, entries, count);
    // The length is given because a plain C string would end at the zero byte: ten characters of
    // pattern and the zero make 11.
    EXPECT_EQ(pattern, std::string("C:LIST\\*.*\0", 11));
    // The two dot entries, four files and GAMES; the hidden file and the overlong name are left
    // out.
    ASSERT_EQ(count, 7);
    ASSERT_EQ(entries.size(), 8u); // one spare record, all zero
    EXPECT_EQ(entries[7].name, std::string(12, '\0'));
    EXPECT_EQ(entries[7].size, 0);
    // The records are expected in name order, with each name padded to 12 characters: eight for
    // the base, then the dot and extension. A folder has attribute 16 and size 0.
    const struct {
        const char* name;
        i16 year, month, day, hour, minute, attr;
        std::int32_t size;
    } want[] = {
        {".           ", 2010, 10, 10, 10, 10, 16, 0}, {"..          ", 2011, 11, 11, 11, 11, 16, 0},
        {"A       .B  ", 2000, 1, 1, 12, 30, 0, 1},    {"BIG     .DAT", 1999, 12, 31, 23, 59, 0, 123456789},
        {"GAMES       ", 1990, 12, 25, 0, 0, 16, 0},   {"README      ", 2024, 3, 9, 0, 5, 0, 6},
        {"TEST    .BAS", 1991, 7, 5, 15, 4, 0, 12345},
    };
    for (std::size_t i = 0; i < std::size(want); ++i) {
        const auto& e = entries[i];
        const auto& w = want[i];
        EXPECT_EQ(e.name, w.name) << i;
        EXPECT_EQ((std::array<i16, 7>{e.year, e.month, e.day, e.hour, e.minute, e.twosecs, e.attr}),
                  (std::array<i16, 7>{w.year, w.month, w.day, w.hour, w.minute, 0, w.attr}))
            << w.name;
        EXPECT_EQ(e.size, w.size) << w.name;
    }
    // The same vector and the already terminated pattern go in again, so this also covers reuse of
    // earlier results.
    readdir(pattern, attrfolder | attrhidden, entries, count); // the zero byte is not appended again
    EXPECT_EQ(pattern.size(), 11u);
    EXPECT_EQ(count, 8);
    // A name that starts with its dot has an empty base, hence eight blanks. It sorts after ".."
    // and before "A", which moves the other files down by one.
    EXPECT_EQ(entries[2].name, "        .env");
    EXPECT_EQ(entries[2].attr, attrhidden);
    EXPECT_EQ(searchesopen(), 0u);
}

TEST_F(Listing, ReaddirOfNothingLeavesOneBlankRecord)
{
    // Nothing is found in four ways: no matching name, no such folder, another drive, and an empty
    // pattern.
    for (const char* p : {"LIST\\*.ZZZ", "NOSUCH\\*.*", "D:\\*.*", ""}) {
        std::string pattern = p;
        // Starts with five records, so the call has to shrink the array as well as fill it.
        std::vector<direntry> entries(5);
        i16 count = -1;
        readdir(pattern, 0, entries, count);
        EXPECT_EQ(count, 0) << p;
        ASSERT_EQ(entries.size(), 1u) << p;
        // Blanks here, unlike the spare record after a successful search, whose name is zero
        // bytes.
        EXPECT_EQ(entries[0].name, std::string(12, ' ')) << p;
        // Holds for the empty pattern too, which becomes a lone zero byte; without it back() would
        // have no character to read.
        EXPECT_EQ(pattern.back(), '\0') << p;
    }
}

TEST_F(Listing, ReaddirNeverCountsPast32767)
{
    fs::create_directory("MANY");
    // One file more than the largest i16, 32767, can count.
    for (int i = 0; i < 32768; ++i) {
        // The temporary stream creates an empty file and closes it at once, so no handles pile up.
        std::ofstream("MANY/F" + std::to_string(i));
    }
    std::string pattern = "MANY\\*.*";
    std::vector<direntry> entries;
    i16 count = 0;
    readdir(pattern, 0, entries, count);
    EXPECT_EQ(count, 32767);
    EXPECT_EQ(entries.size(), 32768u);
    EXPECT_EQ(entries[32766].name.substr(0, 1), "F");
    EXPECT_EQ(entries[32767].name, std::string(12, '\0')); // more were there: the array still holds
    // The search stopped with a file still to come, and must be closed all the same.
    EXPECT_EQ(searchesopen(), 0u);
}

// The free-space line of a listing of n entries: the free bytes right-aligned
// in 10 characters (a figure of the host's, so only its form is checked).
void expect_free_line(const std::string& line, int n)
{
    const std::string head = right_align(n, 9) + " File(s)", tail = " bytes free";
    // Ends this helper early on a short line, so the substr calls below stay in range.
    ASSERT_GE(line.size(), head.size() + 10 + tail.size()) << line;
    EXPECT_EQ(line.substr(0, head.size()), head);
    EXPECT_EQ(line.substr(line.size() - tail.size()), tail);
    const auto figure = line.substr(head.size(), line.size() - head.size() - tail.size());
    // stoll skips the blanks that pad the figure.
    EXPECT_GE(std::stoll(figure), -1) << line;
}

// The lines one dirlist prints, the free-space line checked and left out.
strings listing(test::headless& machine, std::string& path, i16 attr, i16& count)
{
    std::vector<direntry> entries;
    // The machine keeps the texts of earlier runs, so the lines already there are counted and
    // later dropped.
    const auto before = static_cast<std::ptrdiff_t>(machine.texts().size());
    machine.run([&] {
        setgraphics();
        dirlist(path, attr, entries, count);
    });
    auto lines = machine.texts();
    lines.erase(lines.begin(), lines.begin() + before);
    EXPECT_GE(lines.size(), 2u);
    // A function that returns a value cannot use ASSERT, so this test guards the indexing instead.
    // The free-space line is the last but one, before the total.
    if (lines.size() >= 2) {
        expect_free_line(lines[lines.size() - 2], count);
        lines.erase(lines.end() - 2);
    }
    return lines;
}

TEST_F(Listing, DirlistPrintsTheListingLinesAndTotals)
{
    std::string path = "C:LIST\\*.*";
    i16 attr = attrfolder | 64; // bits above 32 are dropped
    std::vector<direntry> entries;
    i16 count = 0;
    machine.run([&] {
        setgraphics();
        dirlist(path, attr, entries, count);
    });
    EXPECT_EQ(attr, attrfolder);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(entries.size(), 8u);
    auto lines = machine.texts();
    // Two headings, seven entries, the free-space line at index 9 and the total.
    ASSERT_EQ(lines.size(), 11u);
    expect_free_line(lines[9], 7);
    lines.erase(lines.begin() + 9);
    // Hours are on a 12-hour clock: 00:05 prints as 12:05a and 15:04 as 3:04p. The total is 12345
    // + 6 + 1 + 123456789 = 123469141, folders adding nothing.
    EXPECT_EQ(lines, (strings{
                         " Volume in drive C is '           '",
                         " Directory of C:LIST\\*.*",
                         ".            <DIR>    10-10-10 10:10a",
                         "..           <DIR>    11-11-11 11:11a",
                         "A       .B          1  1-01-00 12:30p",
                         "BIG     .DAT 123456789 12-31-99 11:59p", // whole, the line one longer
                         "GAMES        <DIR>    12-25-90 12:00a",
                         "README              6  3-09-24 12:05a",
                         "TEST    .BAS    12345  7-05-91  3:04p",
                         "                  123469141 bytes used",
                     }));
}

TEST_F(Listing, DirlistShowsTheDriveThePathNamesOrTheCurrentOneAndThePathWithoutItsZero)
{
    // Without a drive in the path the heading says C; a drive that is named keeps the case it was
    // typed in. One path already ends in a zero byte, which must not show in the directory line.
    const struct {
        std::string path;
        strings lines;
    } cases[] = {
        {"LIST\\*.BAS",
         {" Volume in drive C is '           '", " Directory of LIST\\*.BAS",
          "TEST    .BAS    12345  7-05-91  3:04p", "                      12345 bytes used"}},
        {std::string("LIST\\*.ZZZ\0", 11),
         {" Volume in drive C is '           '", " Directory of LIST\\*.ZZZ",
          "                          0 bytes used"}},
        {"c:LIST\\*.BAS",
         {" Volume in drive c is '           '", " Directory of c:LIST\\*.BAS",
          "TEST    .BAS    12345  7-05-91  3:04p", "                      12345 bytes used"}},
        {"h:\\*.*",
         {" Volume in drive h is '           '", " Directory of h:\\*.*",
          "                          0 bytes used"}},
        {"",
         {" Volume in drive C is '           '", " Directory of ", "                          0 bytes used"}},
    };
    for (const auto& c : cases) {
        // A copy, since dirlist changes the path it is given and the original is still needed for
        // the failure message.
        auto path = c.path;
        i16 count = -1;
        EXPECT_EQ(listing(machine, path, 0, count), c.lines) << c.path;
        EXPECT_EQ(path.back(), '\0');
    }
}

TEST_F(Listing, FiguresTooWideForTheirColumnsArePrintedWhole)
{
    fs::create_directory("WIDE");
    // 5 GiB is 5368709120 bytes, past the 32-bit limit; the ull suffix keeps the shift itself from
    // overflowing an int.
    makefile("WIDE/HUGE.DAT", 5ull << 30, 2020, 2, 29, 13, 0);
    makefile("WIDE/BIG.DAT", 123456789, 2020, 2, 29, 13, 0);
    std::string path = "WIDE\\*.*";
    i16 count = 0;
    // The total has nine columns after eighteen blanks. The ten digits of 2147483647 do not fit,
    // so a % stands in front of them.
    EXPECT_EQ(listing(machine, path, 0, count),
              (strings{
                  " Volume in drive C is '           '", " Directory of WIDE\\*.*",
                  "BIG     .DAT 123456789  2-29-20  1:00p",
                  "HUGE    .DAT 2147483647  2-29-20  1:00p",  // over 4 GiB: the largest 32-bit size
                  "                  %2147483647 bytes used", // the total held there too
              }));
}

} // namespace
} // namespace pixola
