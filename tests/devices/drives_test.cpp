/*
 * Checks the DOS-style drive, folder and file search calls against a real folder on the host. The
 * fixture builds a small tree and makes it current, so relative patterns and paths resolve inside
 * it. A search starts with findfirst, which fills a caller's record, and goes on with findnext on
 * the same record until a nonzero result. State for unfinished searches is held outside the
 * record, and searchesopen counts it, so the later tests can tell when it is released.
 */
#include "pixola/devices/drives.h"

#include "tests/support/folderfiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace pixola {
namespace {

namespace fs = std::filesystem;
using test::makefile;
using test::stamp_file;
using strings = std::vector<std::string>;

// A short folder of its own per test (getdir's 64 bytes must hold its path),
// current meanwhile, with files the searches can tell apart.
struct Drives : ::testing::Test {
    // Members are initialised before the constructor's body runs, so this holds the folder that
    // was current before the test moved.
    fs::path home = fs::current_path();
    // The process id keeps test processes running at the same time apart. Tests within one process
    // share the name, hence the clearing in both constructor and destructor.
    fs::path dir = fs::temp_directory_path() / ("pxd" + std::to_string(::getpid()));
    Drives()
    {
        fs::remove_all(dir);
        fs::create_directories(dir / "GAMES");
        // The file names below are relative, so the folder must be current before they are made.
        fs::current_path(dir);
        makefile("TEST.BAS", 12345);
        stamp_file("TEST.BAS", 1991, 7, 5, 15, 4, 31);
        makefile("README", 6);
        makefile("A.B", 1);
        makefile(".rc", 2);
        makefile("longfilename.txt", 3); // not 8 + 1 + 3: never found
        makefile("two.dot.s", 3);        // nor this
        makefile("GAMES/SCORES.DAT", 4);
        // Stamped last, because creating SCORES.DAT inside the folder updates the folder's own
        // modification time.
        stamp_file("GAMES", 1990, 12, 25, 0, 0);
    }
    ~Drives() override
    {
        // Leaves the folder before deleting it, so that the process is not left with a current
        // folder that no longer exists.
        fs::current_path(home);
        fs::remove_all(dir);
    }
    // The DOS form of the current folder: no drive, no leading backslash.
    static std::string dos_dir()
    {
        // relative_path drops the root, so /tmp/pxd12 becomes tmp\pxd12.
        auto p = fs::current_path().relative_path().string();
        std::replace(p.begin(), p.end(), '/', '\\');
        return p;
    }
};

// Reads up to the first zero byte, so the padding after a short name is dropped.
std::string field_name(const finddata& r) { return std::string(r.c_str() + findfield::name); }

// Low byte first. The casts stop bytes from 0x80 up being sign-extended: the time 15:04:31 is
// stored as 0x788F, whose low byte 0x8F would otherwise set all the higher bits.
unsigned word(const finddata& r, std::size_t at)
{
    return static_cast<unsigned char>(r[at]) | static_cast<unsigned char>(r[at + 1]) << 8;
}

std::uint32_t dword(const finddata& r, std::size_t at)
{
    return word(r, at) | std::uint32_t{word(r, at + 2)} << 16;
}

// Collects the names in the order the search gives them, which the expected lists rely on. A
// search that fails at once gives an empty list.
strings found(i16 attr, const std::string& pattern)
{
    finddata r(findbytes, ' ');
    strings out;
    for (auto rc = findfirst(attr, pattern, r); rc == 0; rc = findnext(r)) {
        out.push_back(field_name(r));
    }
    return out;
}

TEST(Drive, OnlyCIsADriveAndItStaysCurrent)
{
    EXPECT_EQ(getdrive(), 67);
    const struct {
        // The low byte alone counts, so 'C' + 256 is accepted, while lower case is not. '@' and
        // '[' are the neighbours of 'A' and 'Z'.
        i16 letter;
        i16 result;
    } cases[] = {
        {'C', 0},  {'C' + 256, 0}, {'c', -1}, {'A', -1}, {'D', -1},
        {'Z', -1}, {'@', -1},      {'[', -1}, {0, -1},   {-1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(setdrive(c.letter), c.result) << c.letter;
        EXPECT_EQ(getdrive(), 67) << c.letter;
    }
}

TEST(Drive, FreeSpaceIsHeldAtTheLargest32BitFigure)
{
    const auto host = fs::space(".").available;
    const auto free = freespace();
    // The host's free space can change between the two calls, so the exact limit is expected only
    // with a margin of 1 GiB above it.
    if (host > std::uintmax_t{std::numeric_limits<std::int32_t>::max()} + (1u << 30)) {
        EXPECT_EQ(free, std::numeric_limits<std::int32_t>::max());
    } else {
        EXPECT_GT(free, 0);
    }
}

TEST_F(Drives, GetdirGivesTheCurrentFolderOfDriveC)
{
    const auto want = dos_dir();
    for (int letter : {0, 42, int{'C'}, int{'c'}, 'C' + 256}) {
        // The filler shows which bytes were written: the path and one zero, with the rest left as
        // it was.
        std::string buffer(64, '#');
        ASSERT_EQ(getdir(static_cast<i16>(letter), buffer), 0) << letter;
        EXPECT_EQ(buffer, want + '\0' + std::string(63 - want.size(), '#')) << letter;
    }
    for (char letter : {'A', 'D', 'Z'}) {
        std::string buffer(64, '#');
        EXPECT_EQ(getdir(static_cast<i16>(letter), buffer), -1) << letter;
        EXPECT_EQ(buffer, std::string(64, '#'));
    }
    ASSERT_EQ(changedir("\\"), 0);
    std::string buffer(64, '#');
    EXPECT_EQ(getdir(0, buffer), 0);
    EXPECT_EQ(buffer[0], '\0'); // the root
}

TEST_F(Drives, GetdirNeverWritesPastItsBufferNorCutsThePath)
{
    const auto here = dos_dir();
    std::string small(here.size(), '#'); // no room for the zero byte
    EXPECT_EQ(getdir(0, small), -1);
    EXPECT_EQ(small, std::string(here.size(), '#'));
    std::string exact(here.size() + 1, '#');
    EXPECT_EQ(getdir(0, exact), 0);
    EXPECT_EQ(exact, here + '\0');
    // 63 characters and the zero fill the 64 bytes; one more never fits,
    // however large the caller's buffer.
    for (const std::size_t length : {63u, 64u}) {
        // The 1 is for the backslash between the two parts: with 12 characters in here, a total of
        // 63 needs a name of 50.
        const std::string name(length - here.size() - 1, 'd');
        fs::create_directory(name);
        ASSERT_EQ(changedir(name), 0);
        std::string buffer(128, '#');
        EXPECT_EQ(getdir(0, buffer), length == 63 ? 0 : -1) << length;
        EXPECT_EQ(buffer.substr(64), std::string(64, '#'));
        ASSERT_EQ(changedir(".."), 0);
    }
}

TEST_F(Drives, ChangedirTakesDosPathsOnDriveCOnly)
{
    // A null after stands for the parent of the test's folder, whose name depends on the host; an
    // empty one on success means the root, which has no last part. Failed cases do not use it.
    const struct {
        const char* path;
        i16 result;
        const char* after; // the current folder's last part then
    } cases[] = {
        {"games", 0, "GAMES"}, {"..", 0, nullptr}, {"C:GAMES\\", 0, "GAMES"}, {"\\", 0, ""}, {"D:\\", -1, ""},
        {"NOSUCH", -1, ""},    {"", -1, ""},
    };
    for (const auto& c : cases) {
        // Each case starts from the same folder, as most of the paths are relative and an earlier
        // success would have moved away.
        fs::current_path(dir);
        const auto before = fs::current_path();
        EXPECT_EQ(changedir(c.path), c.result) << c.path;
        if (c.result != 0) {
            EXPECT_EQ(fs::current_path(), before) << c.path;
        } else if (c.after) {
            EXPECT_EQ(fs::current_path().filename(), c.after) << c.path;
        } else {
            EXPECT_EQ(fs::current_path(), dir.parent_path()) << c.path;
        }
    }
    fs::current_path(dir);
    EXPECT_EQ(changedir(std::string("GAMES\0junk", 10)), 0); // up to the zero byte
    fs::current_path(dir);
    EXPECT_EQ(changedir("README"), -1); // a file
    EXPECT_EQ(changedir(dos_dir().insert(0, "C:\\") + "\\GAMES"), 0);
    EXPECT_EQ(fs::current_path(), dir / "GAMES");
}

TEST_F(Drives, SearchesTakeDosPatternsAndTheAttributeMask)
{
    const std::string absolute = "C:\\" + dos_dir() + "\\";
    // The mask adds kinds to the plain files: 2 adds hidden ones, 16 adds folders with "." and
    // "..", 18 both. A pattern without an extension matches names that have none, so "*" finds
    // README but not TEST.BAS, and "games/s*" misses SCORES.DAT.
    const struct {
        i16 attr;
        std::string pattern;
        strings names;
    } cases[] = {
        {0, "*.*", {"A.B", "README", "TEST.BAS"}},
        {16, "*.*", {".", "..", "A.B", "GAMES", "README", "TEST.BAS"}},
        {2, "*.*", {".rc", "A.B", "README", "TEST.BAS"}},
        {18, "*.*", {".", "..", ".rc", "A.B", "GAMES", "README", "TEST.BAS"}},
        {0, "*", {"README"}},
        {16, "*", {".", "..", "GAMES", "README"}},
        {0, "t???.bas", {"TEST.BAS"}},
        {0, "?.B", {"A.B"}},
        {0, "A?", {}}, // ? matches the padding blank, not the extension
        {0, "READ*.XYZ", {}},
        {0, "*.tx*", {}}, // the long name and the two-dot name stay out
        {0, std::string("*.BAS\0*.*", 9), {"TEST.BAS"}},
        {0, "C:*.BAS", {"TEST.BAS"}},
        {0, absolute + "*.BAS", {"TEST.BAS"}},
        {16, "GAMES\\*.*", {".", "..", "SCORES.DAT"}},
        {16, "games/s*", {}},
        {0, "games/s*.*", {"SCORES.DAT"}},
        {16, "*.", {".", "..", "GAMES", "README"}},
        {2, ".*", {".rc"}},
        {attrlabel, "C:\\*.*", {}}, // the host has no volume labels
        {attrlabel | attrfolder, "GA*", {"GAMES"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(found(c.attr, c.pattern), c.names) << c.attr << " " << c.pattern;
    }
    EXPECT_EQ(searchesopen(), 0u); // every search above ran to its end
}

TEST_F(Drives, FailedSearchesReportAndLeaveTheRecordAlone)
{
    // A folder or drive that cannot be searched gives findnopath, also when a file stands in the
    // folder's place. A good folder without a match, or an empty pattern, gives findnomore.
    const struct {
        i16 attr;
        const char* pattern;
        i16 result;
    } cases[] = {
        {0, "*.ZZZ", findnomore},       {attrlabel, "C:\\*.*", findnomore}, {0, "D:*.*", findnopath},
        {0, "NOSUCH\\*.*", findnopath}, {0, "README\\*.*", findnopath},     {0, "", findnomore},
    };
    for (const auto& c : cases) {
        finddata r(findbytes, '#');
        EXPECT_EQ(findfirst(c.attr, c.pattern, r), c.result) << c.pattern;
        EXPECT_EQ(r, finddata(findbytes, '#')) << c.pattern;
        // The failed findfirst left no search in the record, so there is nothing to continue.
        EXPECT_EQ(findnext(r), findnomore) << c.pattern;
    }
    // A record of the wrong length is refused before anything is written, whether too short or too
    // long.
    for (std::size_t n : {0u, 42u, 44u}) {
        finddata r(n, ' ');
        EXPECT_EQ(findfirst(0, "*.*", r), findbadrecord) << n;
        EXPECT_EQ(findnext(r), findbadrecord) << n;
        EXPECT_EQ(r, finddata(n, ' '));
    }
    finddata r(findbytes, ' ');
    ASSERT_EQ(findfirst(0, "README", r), 0);
    EXPECT_EQ(findnext(r), findnomore); // past the end, and again
    EXPECT_EQ(findnext(r), findnomore);
    // Running out leaves the last match in the record.
    EXPECT_EQ(field_name(r), "README");
}

TEST_F(Drives, RecordFieldsInTheirLayout)
{
    finddata r(findbytes, ' ');
    ASSERT_EQ(findfirst(0, "TEST.BAS", r), 0);
    EXPECT_EQ(r.size(), findbytes);
    EXPECT_EQ(r[findfield::attr], 0);
    // Hours, minutes and seconds take 5, 6 and 5 bits. Seconds are stored in twos, so 31 becomes
    // 15.
    EXPECT_EQ(word(r, findfield::time), 15u << 11 | 4u << 5 | 15u);
    // The year counts from 1980, so 1991 is 11, above four bits of month and five of day.
    EXPECT_EQ(word(r, findfield::date), 11u << 9 | 7u << 5 | 5u);
    EXPECT_EQ(dword(r, findfield::size), 12345u);
    EXPECT_EQ(r.substr(findfield::name), std::string("TEST.BAS\0\0\0\0\0", 13));
    // The same record is used again on purpose of the name check below: the shorter GAMES must be
    // followed by zeros, not by the tail of TEST.BAS.
    ASSERT_EQ(findfirst(attrfolder, "GAMES", r), 0);
    EXPECT_EQ(r[findfield::attr], attrfolder);
    EXPECT_EQ(word(r, findfield::date), 10u << 9 | 12u << 5 | 25u);
    EXPECT_EQ(word(r, findfield::time), 0u);
    EXPECT_EQ(dword(r, findfield::size), 0u);
    EXPECT_EQ(r.substr(findfield::name), std::string("GAMES\0\0\0\0\0\0\0\0", 13));
    ASSERT_EQ(findfirst(attrhidden, ".RC", r), 0); // any case
    EXPECT_EQ(r[findfield::attr], attrhidden);
    EXPECT_EQ(field_name(r), ".rc");
}

TEST_F(Drives, SizesAndDatesOutsideTheFieldsAreHeldAtTheirEnds)
{
    makefile("HUGE.DAT", 5ull << 30);
    makefile("EDGE.DAT", 0xFFFFFFFFull);
    makefile("OLD.TXT", 1);
    stamp_file("OLD.TXT", 1975, 6, 1, 12, 0);
    makefile("NEW.TXT", 1);
    stamp_file("NEW.TXT", 2200, 6, 1, 12, 0);
    makefile("LAST.TXT", 1);
    stamp_file("LAST.TXT", 2107, 12, 31, 23, 59, 59);
    // 5 GiB is held at the largest 32-bit size, while EDGE.DAT just fits. 1975 becomes the start
    // of 1980, and 2200 the end of 2107, year 127, with 59 seconds stored as 29. A date of 0 means
    // the stamp is not checked, which no real date can clash with, since month and day start at 1.
    const struct {
        const char* name;
        std::uint32_t size;
        unsigned date, time;
    } cases[] = {
        {"HUGE.DAT", 0xFFFFFFFFu, 0, 0},
        {"EDGE.DAT", 0xFFFFFFFFu, 0, 0},
        {"OLD.TXT", 1, 0u << 9 | 1u << 5 | 1u, 0u},
        {"NEW.TXT", 1, 127u << 9 | 12u << 5 | 31u, 23u << 11 | 59u << 5 | 29u},
        {"LAST.TXT", 1, 127u << 9 | 12u << 5 | 31u, 23u << 11 | 59u << 5 | 29u},
    };
    for (const auto& c : cases) {
        finddata r(findbytes, ' ');
        ASSERT_EQ(findfirst(0, c.name, r), 0) << c.name;
        EXPECT_EQ(dword(r, findfield::size), c.size) << c.name;
        if (c.date) {
            EXPECT_EQ(word(r, findfield::date), c.date) << c.name;
            EXPECT_EQ(word(r, findfield::time), c.time) << c.name;
        }
    }
}

TEST_F(Drives, SearchStateIsReleasedWithTheSearch)
{
    finddata r(findbytes, ' ');
    ASSERT_EQ(findfirst(0, "*.*", r), 0);
    EXPECT_EQ(searchesopen(), 1u);
    const finddata copy = r;
    ASSERT_EQ(findfirst(0, "*.*", r), 0); // a new search on the record ends the old one
    EXPECT_EQ(searchesopen(), 1u);
    // The copy still refers to the search that was replaced, so it must not continue the new one.
    finddata stale = copy;
    EXPECT_EQ(findnext(stale), findnomore);
    findend(r);
    EXPECT_EQ(searchesopen(), 0u);
    EXPECT_EQ(findnext(r), findnomore);
    findend(r); // twice is harmless

    // Three plain files match, A.B, README and TEST.BAS, so the second findnext delivers the last
    // and releases the state without waiting for a call that fails.
    ASSERT_EQ(findfirst(0, "*.*", r), 0);
    EXPECT_EQ(findnext(r), 0);
    EXPECT_EQ(findnext(r), 0); // the last entry: nothing is kept for it
    EXPECT_EQ(searchesopen(), 0u);
    EXPECT_EQ(findfirst(0, "README", r), 0); // a single match keeps nothing
    EXPECT_EQ(searchesopen(), 0u);
}

TEST_F(Drives, ManySearchesLeaveNoStateBehind)
{
    finddata r(findbytes, ' ');
    for (int i = 0; i < 100000; ++i) {
        // Both patterns match more than one entry, so each search leaves state behind, which the
        // next findfirst on the same record has to replace.
        ASSERT_EQ(findfirst(attrfolder, i % 2 ? "*.*" : "GAMES\\*.*", r), 0); // abandoned each time
    }
    EXPECT_EQ(searchesopen(), 1u);
    findend(r);
    // Records dropped mid-search: only the newest ones keep their state.
    std::vector<finddata> dropped(findlive + 10, finddata(findbytes, ' '));
    // Each record starts its own search, so the first ten lose their state to later ones. The
    // oldest then reports findnomore, while the newest goes on from A.B to README.
    for (auto& d : dropped) {
        ASSERT_EQ(findfirst(0, "*.*", d), 0);
    }
    EXPECT_EQ(searchesopen(), findlive);
    EXPECT_EQ(findnext(dropped.front()), findnomore);
    EXPECT_EQ(findnext(dropped.back()), 0);
    EXPECT_EQ(field_name(dropped.back()), "README");
    // Includes the records whose state is already gone; ending those must do no harm.
    for (auto& d : dropped) {
        findend(d);
    }
    EXPECT_EQ(searchesopen(), 0u);
}

} // namespace
} // namespace pixola
