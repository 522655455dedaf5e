/*
 * Tests channel based file access, the mapping of DOS names to host paths and the byte conversions
 * used for binary data. A file is opened on a numbered channel, then read, written or positioned
 * through that number until it is closed. Results are checked from outside with the standard
 * library, so an error shared by the reading and writing calls cannot hide. Tests built on the
 * fixture use relative names, which work because it switches the current folder.
 */
#include "platform/files.h"
#include "platform/folders.h"
#include "tests/support/headless_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace pixola {
namespace {

namespace fs = std::filesystem;

// Each test works in a fresh folder of its own, the current folder meanwhile.
struct Files : ::testing::Test {
    test::headless machine;
    // Taken before the constructor body changes the current folder, so that the destructor can go
    // back to it.
    fs::path home = fs::current_path();
    fs::path dir = fs::path(PIXOLA_BINARY_DIR)
        / ("pixola-files-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    Files()
    {
        // Clears what an interrupted earlier run may have left, since the folder name depends only
        // on the test name.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::current_path(dir);
    }
    ~Files() override
    {
        // The folder is left before it is removed. Otherwise the process would stand in a deleted
        // folder and later relative paths would fail.
        fs::current_path(home);
        fs::remove_all(dir);
    }
    static std::string contents(const fs::path& p)
    {
        // Binary mode keeps each carriage return visible to the comparison on every host.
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
    // With false no line end is written, so the next number continues the line: "x" and "-5 "
    // become "x-5 ". Numbers take the same sign place and trailing blank as on the screen.
    fileprint(ch, "x", false);
    fileprintnum(ch, -5);
    fileprintnum(ch, 7, false);
    fileclose(ch);
    EXPECT_EQ(contents("OUT.BAS"), "10 CLS\r\nx-5 \r\n 7 ");
}

TEST_F(Files, ReadingPastTheEndGivesWhatThereIs)
{
    std::ofstream("data.bin", std::ios::binary) << std::string(100, 'q');
    fileopen("data.bin", filemode::binary, 1);
    EXPECT_EQ(fileread(128, 1).size(), 100u);
    EXPECT_EQ(fileread(10, 1), "");
    EXPECT_EQ(filelength(1), 100);
    // Positions count from 1, so 100 is the last byte of the 100 and a read of 5 finds only one.
    fileseek(1, 100);
    EXPECT_EQ(fileread(5, 1), "q");
    fileseek(1, 1);
    EXPECT_EQ(fileread(INT32_MAX, 1).size(), 100u); // sized by the file, not by the request
    fileseek(1, 500); // past the end
    EXPECT_EQ(fileread(5, 1), "");
    fileclose(1);
}

TEST_F(Files, BinaryOpenCreatesAnEmptyFileAndWritesAnywhere)
{
    fileopen("NEW.PCX", filemode::binary, 3);
    EXPECT_EQ(filelength(3), 0);
    EXPECT_TRUE(fs::exists("NEW.PCX"));
    filewrite(3, "abcdef");
    // Reading and writing share one position: "cd" is taken from 3 and 4, which leaves the next
    // write at 5, over "ef".
    fileseek(3, 3);
    EXPECT_EQ(fileread(2, 3), "cd");
    filewrite(3, "XY"); // a write right after a read lands where the read stopped
    fileseek(3, 1);
    EXPECT_EQ(fileread(10, 3), "abcdXY");
    fileclose(3);
    // Channel 3 was the only one open, so the lowest number is free again.
    EXPECT_EQ(freechannel(), 1);
}

TEST_F(Files, DosNamesMatchHostFilesInAnyCase)
{
    fs::create_directory("Art");
    std::ofstream("Art/SkyPlink.Pcx") << "pic";
    // The drive prefix and trailing blanks are dropped, backslashes separate folders, and each
    // part is matched without regard to case.
    EXPECT_TRUE(fileexists("C:ART\\SKYPLINK.PCX  "));
    fileopen("art\\skyplink.pcx", filemode::binary, 2);
    EXPECT_EQ(fileread(3, 2), "pic");
    fileclose(2);
    // The old name is looked up in any case. The new one keeps its capitals but goes into the
    // existing folder "Art".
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
    // Doubled separators count as one, and an absolute host path keeps its leading folders while
    // the rest is still matched. An empty name stays empty.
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
        EXPECT_EQ(disk::hostpath(dosname).string(), host) << dosname;
    }
}

TEST_F(Files, FailuresAreReportedAsFileErrors)
{
    EXPECT_THROW(fileread(1, 7), fileerror);          // not open
    // Channels run from 1 to 255, so the numbers just outside are refused.
    EXPECT_THROW(fileopen("x", filemode::output, 0), fileerror);
    EXPECT_THROW(fileopen("x", filemode::output, 256), fileerror);
    // Opening may create a file but not the folders leading to it.
    EXPECT_THROW(fileopen("no/such/dir/x", filemode::binary, 1), fileerror);
    EXPECT_THROW(filedelete("missing.txt"), fileerror);
    fs::create_directory("folder");
    EXPECT_THROW(filedelete("folder"), fileerror); // files only
    EXPECT_TRUE(fs::exists("folder"));
    EXPECT_THROW(filerename("missing.txt", "other.txt"), fileerror);
    fileopen("x", filemode::output, 4);
    EXPECT_THROW(fileopen("y", filemode::output, 4), fileerror); // already open
    // Positions start at 1, so 0 is an error even on an open channel.
    EXPECT_THROW(fileseek(4, 0), fileerror);
    fileclose(4);
    fileclose(4); // closing a closed channel is harmless
}

TEST(Bytes, LittleEndianConversions)
{
    EXPECT_EQ(bytes2int(std::string("\x34\x12", 2)), 0x1234);
    // The explicit length states the two bytes, low byte first: 0x34 + 0x12 * 256 = 0x1234. Both
    // bytes 0xff read as a signed 16-bit -1.
    EXPECT_EQ(bytes2int(std::string("\xff\xff", 2)), -1);
    EXPECT_EQ(bytes2int("\x07"), 7); // short strings read as zero-padded
    EXPECT_EQ(bytes2int(""), 0);
    EXPECT_EQ(int2bytes(-2), std::string("\xfe\xff", 2));
    EXPECT_EQ(bytes2int(int2bytes(-12345)), -12345);
    EXPECT_EQ(bytes2long(std::string("\x78\x56\x34\x12", 4)), 0x12345678);
    // The length is needed here because a literal starting with a zero byte would otherwise make
    // an empty string. The high bit of the last byte is the sign.
    EXPECT_EQ(bytes2long(std::string("\x00\x00\x00\x80", 4)), INT32_MIN);
}

} // namespace
} // namespace pixola
