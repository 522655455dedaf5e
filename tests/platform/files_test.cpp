/*
 * Checks the file channels, the mapping of DOS names to host paths, the refusal of anything but
 * plain files and the byte conversions. The Files fixture gives each test an empty current folder,
 * so relative names reach only files that test has made. Tests open a numbered channel, read or
 * write through it, close it and then look at the disk with std::filesystem, independently of the
 * code under test. Failures are expected as fileerror, whose reason holds the words for the user.
 */
#include "platform/services/files.h"
#include "platform/services/folders.h"
#include "tests/support/headless_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>

namespace pixola {
namespace {

namespace fs = std::filesystem;

// Each test works in a fresh folder of its own, the current folder meanwhile.
struct Files : ::testing::Test {
    test::headless machine;
    // Taken before the constructor's body changes the current folder; the destructor needs it to
    // return.
    fs::path home = fs::current_path();
    // The test's name is part of the folder's name, so different tests can run at the same time
    // without meeting.
    fs::path dir =
        fs::path(PIXOLA_BINARY_DIR) /
        ("pixola-files-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    Files()
    {
        // Clears what an interrupted earlier run may have left, since its destructor would not
        // have run.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::current_path(dir);
    }
    ~Files() override
    {
        // The current folder is left before it is deleted.
        fs::current_path(home);
        fs::remove_all(dir);
    }
    static std::string contents(const fs::path& p)
    {
        // Binary mode shows the bytes as they are on the disk, including the carriage returns.
        std::ifstream in(p, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
};

TEST_F(Files, TextLinesEndInCarriageReturnAndLineFeed)
{
    const int ch = freechannel();
    fileopen("OUT.BAS", filemode::output, ch);
    fileprint(ch, "10 CLS");
    fileprint(ch, "x", false);
    fileprintnum(ch, -5);
    // A printed number keeps its sign place and trailing blank in a file too; false only leaves
    // out the line end, so 7 gives " 7 ".
    fileprintnum(ch, 7, false);
    fileclose(ch);
    EXPECT_EQ(contents("OUT.BAS"), "10 CLS\r\nx-5 \r\n 7 ");
}

TEST_F(Files, ReadingPastTheEndGivesWhatThereIs)
{
    std::ofstream("data.bin", std::ios::binary) << std::string(100, 'q');
    fileopen("data.bin", filemode::binary, 1);
    // Asking for 128 bytes of a 100-byte file gives the 100 there are, without an error.
    EXPECT_EQ(fileread(128, 1).size(), 100u);
    EXPECT_EQ(fileread(10, 1), "");
    EXPECT_EQ(filelength(1), 100);
    // Positions count from 1, so 100 is the last byte of the file and a read of five gives one.
    fileseek(1, 100);
    EXPECT_EQ(fileread(5, 1), "q");
    fileseek(1, 1);
    EXPECT_EQ(fileread(INT32_MAX, 1).size(), 100u); // sized by the file, not by the request
    fileseek(1, 500);                               // past the end
    EXPECT_EQ(fileread(5, 1), "");
    fileclose(1);
}

TEST_F(Files, BinaryOpenCreatesAnEmptyFileAndWritesAnywhere)
{
    fileopen("NEW.PCX", filemode::binary, 3);
    EXPECT_EQ(filelength(3), 0);
    EXPECT_TRUE(fs::exists("NEW.PCX"));
    filewrite(3, "abcdef");
    fileseek(3, 3);
    // Position 3 is the "c". The read ends before "e", so the write that follows replaces "ef".
    EXPECT_EQ(fileread(2, 3), "cd");
    filewrite(3, "XY"); // a write right after a read lands where the read stopped
    fileseek(3, 1);
    EXPECT_EQ(fileread(10, 3), "abcdXY");
    fileclose(3);
    EXPECT_EQ(freechannel(), 1);
}

TEST_F(Files, DosNamesMatchHostFilesInAnyCase)
{
    fs::create_directory("Art");
    std::ofstream("Art/SkyPlink.Pcx") << "pic";
    // The drive letter, the backslashes, the case and the trailing blanks are all set aside to
    // find Art/SkyPlink.Pcx.
    EXPECT_TRUE(fileexists("C:ART\\SKYPLINK.PCX  "));
    fileopen("art\\skyplink.pcx", filemode::binary, 2);
    EXPECT_EQ(fileread(3, 2), "pic");
    fileclose(2);
    filerename("art\\skyplink.pcx", "ART\\NEW.PCX");
    EXPECT_TRUE(fs::exists("Art/NEW.PCX"));
    filedelete("ART\\new.pcx");
    EXPECT_FALSE(fs::exists("Art/NEW.PCX"));
}

// Names written as they stand on the disk and names in other cases reach
// the same host path; a new name keeps its case in the folder found.
TEST_F(Files, HostPathsOfDosNames)
{
    fs::create_directory("Art");
    std::ofstream("Art/Sky.Pcx") << "pic";
    const std::string here = dir.string();
    // A doubled separator counts as one and a drive letter is dropped. For a name that does not
    // exist yet, only the folder part takes the case found on the disk: ART\NEW.PCX becomes
    // Art/NEW.PCX. An absolute host path works as well, and an empty name stays empty.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Art/Sky.Pcx", "Art/Sky.Pcx"},
        {"Art\\\\Sky.Pcx", "Art/Sky.Pcx"},
        {"ART\\SKY.PCX", "Art/Sky.Pcx"},
        {"C:art\\\\sky.pcx  ", "Art/Sky.Pcx"},
        {"ART\\NEW.PCX", "Art/NEW.PCX"},
        {"Art/NEW.PCX", "Art/NEW.PCX"},
        {here + "/ART/SKY.PCX", here + "/Art/Sky.Pcx"},
        {"", ""},
    };
    for (const auto& [dosname, host] : cases) {
        EXPECT_EQ(disk::host_path(dosname).string(), host) << dosname;
    }
}

TEST_F(Files, FailuresAreReportedAsFileErrors)
{
    EXPECT_THROW(fileread(1, 7), fileerror); // not open
    // Channels run from 1 to 255, so both neighbours of the range are refused.
    EXPECT_THROW(fileopen("x", filemode::output, 0), fileerror);
    EXPECT_THROW(fileopen("x", filemode::output, 256), fileerror);
    EXPECT_THROW(fileopen("no/such/dir/x", filemode::binary, 1), fileerror);
    EXPECT_THROW(filedelete("missing.txt"), fileerror);
    fs::create_directory("folder");
    EXPECT_THROW(filedelete("folder"), fileerror); // files only
    // The folder is empty, and std::filesystem::remove would delete it, so the refusal has to come
    // from a check of its kind.
    EXPECT_TRUE(fs::exists("folder"));
    EXPECT_THROW(filerename("missing.txt", "other.txt"), fileerror);
    fileopen("x", filemode::output, 4);
    EXPECT_THROW(fileopen("y", filemode::output, 4), fileerror); // already open
    // Position 0 is before the first byte, as positions start at 1.
    EXPECT_THROW(fileseek(4, 0), fileerror);
    fileclose(4);
    fileclose(4); // closing a closed channel is harmless
}

// Each kind's words, and none for a name a file may be made at or read from.
TEST(FileKinds, EachKindSaysWhatItIs)
{
    const std::pair<filekind, std::string> cases[] = {
        {filekind::missing, ""},
        {filekind::plain, ""},
        {filekind::folder, "is a folder"},
        {filekind::pipe, "is a pipe"},
        {filekind::device, "is a device"},
        {filekind::socket, "is a socket"},
        {filekind::brokenlink, "is a broken link"},
        {filekind::linkloop, "is a loop of links"},
    };
    for (const auto& [kind, said] : cases) {
        EXPECT_EQ(kindtext(kind), said);
    }
}

// Only plain files are opened or replaced: every other kind is refused with
// what it is, before anything is opened, made or truncated, and without
// waiting on a pipe.
TEST_F(Files, WhatIsNoPlainFileIsRefusedAndNamed)
{
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    fs::create_directory("folder");
    // Links are followed before the kind is judged: this one counts as the device it leads to.
    fs::create_symlink("/dev/null", "device");
    // "broken" leads to a name that does not exist, and "loop" leads to itself.
    fs::create_symlink("nowhere", "broken");
    fs::create_symlink("loop", "loop");
    const struct {
        const char* name;
        filekind kind;
        const char* said;
    } cases[] = {
        {"pipe", filekind::pipe, "is a pipe"},
        {"folder", filekind::folder, "is a folder"},
        {"device", filekind::device, "is a device"},
        {"broken", filekind::brokenlink, "is a broken link"},
        {"loop", filekind::linkloop, "is a loop of links"},
    };
    // True only if the call throws a fileerror with exactly these words; a call that succeeds
    // gives false.
    const auto refused = [](const std::function<void()>& call, const std::string& said) {
        try {
            call();
        } catch (const fileerror& e) {
            return e.reason == said;
        }
        return false;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kindof(c.name), c.kind);
        EXPECT_FALSE(fileexists(c.name));
        // Both modes are tried because each could do harm of its own: opening a pipe can block
        // until its other end is opened, and output mode creates or empties a file.
        EXPECT_TRUE(refused([&] { fileopen(c.name, filemode::binary, 1); }, c.said));
        EXPECT_TRUE(refused([&] { fileopen(c.name, filemode::output, 1); }, c.said));
        EXPECT_TRUE(refused([&] { filecreatereplacement(c.name, 1); }, c.said));
        // A refused open must not keep channel 1 occupied, or the next call would fail for another
        // reason.
        EXPECT_EQ(freechannel(), 1);
    }
    // Opening "broken" for writing would have created the file its link names.
    EXPECT_FALSE(fs::exists("nowhere"));
    // Just the five entries made above: no refused call left a temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 5);
    EXPECT_EQ(kindof("missing"), filekind::missing);
    EXPECT_TRUE(refused([] { filecreatereplacement("no/such", 1); }, "no such folder"));
}

// A replacement through a chain of links lands beside the file at its end,
// which keeps its mode; the links stay links.
TEST_F(Files, AReplacementWritesThroughLinks)
{
    fs::create_directory("deep");
    std::ofstream("deep/real.txt") << "old";
    // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so a replacement
    // that did not take over the old mode would show.
    fs::permissions("deep/real.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A relative link is read from the folder it lies in, so "real.txt" means deep/real.txt
    // although the current folder is one level up.
    fs::create_symlink("real.txt", "deep/hop");
    fs::create_symlink(dir / "deep" / "hop", "link");
    const replacement made = filecreatereplacement("link", 2);
    EXPECT_EQ(fs::path(made.target), dir / "deep" / "real.txt");
    // The new content is first written to a file in the target's folder, not beside the link that
    // was named.
    EXPECT_EQ(fs::path(made.file).parent_path(), dir / "deep");
    filewrite(2, "new");
    fileclose(2);
    // The channel is closed first, so the content is written out before the file takes the old
    // one's place.
    filereplace(made);
    EXPECT_EQ(contents("link"), "new");
    EXPECT_TRUE(fs::is_symlink("link"));
    EXPECT_TRUE(fs::is_symlink("deep/hop"));
    EXPECT_EQ(fs::status("deep/real.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // hop and real.txt are all that remains; the temporary file is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator("deep"), fs::directory_iterator()), 2);
}

TEST(Bytes, LittleEndianConversions)
{
    // The low byte comes first: 0x34 + 0x12 * 256 = 0x1234. The explicit length matters where a
    // string holds zero bytes, at which a plain literal would end.
    EXPECT_EQ(bytes2int(std::string("\x34\x12", 2)), 0x1234);
    EXPECT_EQ(bytes2int(std::string("\xff\xff", 2)), -1);
    EXPECT_EQ(bytes2int("\x07"), 7); // short strings read as zero-padded
    EXPECT_EQ(bytes2int(""), 0);
    // -2 is 0xfffe in 16 bits, stored as fe and then ff.
    EXPECT_EQ(int2bytes(-2), std::string("\xfe\xff", 2));
    EXPECT_EQ(bytes2int(int2bytes(-12345)), -12345);
    EXPECT_EQ(bytes2long(std::string("\x78\x56\x34\x12", 4)), 0x12345678);
    // The last byte is the highest, so 0x80 there sets only the sign bit.
    EXPECT_EQ(bytes2long(std::string("\x00\x00\x00\x80", 4)), INT32_MIN);
}

} // namespace
} // namespace pixola
