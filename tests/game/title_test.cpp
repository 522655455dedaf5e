// The title's text layout, the options highlight and the picture's absence.
#include "tests/game/gamefixture.h"

#include "game/datafile.h"
#include "pixola/core/font.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"

#include <filesystem>
#include <fstream>

namespace skyplink::test {
namespace {

class title : public game_test {};

TEST_F(title, GtextCentresOnRequestAndStepsDown)
{
    ASSERT_TRUE(pixola::setgraphics());
    pixola::setfont(0, 2, 2);
    struct row {
        i16 x;
        const char* text;
        i16 after;
    };
    for (const row r : {row{320, "By", 144}, row{320, "", 160}, row{54, "abc", 54},
                        row{320, "twenty-one characters", -8}}) {
        i16 x = r.x, y = 40;
        gtext(x, y, r.text);
        EXPECT_EQ(x, r.after) << r.text;
        EXPECT_EQ(y, 56);
    }
}

// How many pixels of colour c lie in the box.
int count(int x0, int y0, int x1, int y1, int c)
{
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            n += pixola::machine::framebuffer()[320 * y + x] == c;
        }
    }
    return n;
}

TEST_F(title, OnlyTheChosenDeviceLetterIsHighlighted)
{
    ASSERT_TRUE(pixola::setgraphics());
    title_screen();
    options_screen(false);
    EXPECT_GT(count(84, 118, 101, 137, 9), 0); // mouse: M in 7 on 9
    EXPECT_EQ(count(84, 98, 101, 117, 9), 0);
    for (i16 device : {joystick, mouse, joystick}) {
        game.device = device;
        options_screen(true);
        const bool stick = device == joystick;
        EXPECT_EQ(count(84, 98, 101, 117, 9) > 0, stick);
        EXPECT_EQ(count(84, 118, 101, 137, 9) > 0, !stick);
        EXPECT_EQ(count(84, 98, 101, 137, 7) > 0, true);
    }
}

TEST_F(title, AMissingOrForeignPictureIsNamedAndTheGameGoesOn)
{
    const auto dir = std::filesystem::temp_directory_path() / "skyplink-nopicture";
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    std::filesystem::remove(dir / picture_name);
    testing::internal::CaptureStderr();
    ready();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("SKYPLINK.pcx not found"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(dir / picture_name)); // nothing left behind

    std::ofstream(dir / picture_name) << std::string(2000, 'x');
    SetUp();
    std::filesystem::current_path(dir);
    testing::internal::CaptureStderr();
    ready();
    said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("is not a picture the game can use"), std::string::npos) << said;
    roundstart(); // the sprites come from the title screen
    EXPECT_EQ(play.targetsleft, lasttarget);
    std::filesystem::remove_all(dir);
}

TEST_F(title, TheShippedPictureIsAcceptedAndEmptyExtentsAreNot)
{
    EXPECT_TRUE(picture_accepted(PIXOLA_SOURCE_DIR "/art/SKYPLINK.pcx"));
    EXPECT_FALSE(picture_accepted(PIXOLA_SOURCE_DIR "/art/CMakeLists.txt"));
    std::ifstream in(PIXOLA_SOURCE_DIR "/art/SKYPLINK.pcx", std::ios::binary | std::ios::ate);
    std::string shipped(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(shipped.data(), static_cast<std::streamsize>(shipped.size()));
    const auto copy = std::filesystem::temp_directory_path() / "skyplink-extents.pcx";
    struct row {
        std::size_t at; // a 16-bit field of the header
        int value;
        bool accepted;
    };
    // Xmin 0, Ymin 0: Xmax and Ymax 0 give one column and row; -1 gives none.
    for (const row r : {row{8, 0, true}, row{8, -1, false}, row{10, 0, true}, row{10, -1, false},
                        row{66, 1, true}, row{66, 0, false}, row{4, 320, false}}) {
        std::string bytes = shipped;
        bytes[r.at] = static_cast<char>(r.value & 255);
        bytes[r.at + 1] = static_cast<char>((r.value >> 8) & 255);
        std::ofstream(copy, std::ios::binary) << bytes;
        EXPECT_EQ(picture_accepted(copy.string()), r.accepted) << "field " << r.at << " = " << r.value;
    }
    // Huge files (sparse here) are judged without being read into memory:
    // past what the loader can seek in, they are no picture of the game's.
    for (const std::uintmax_t size : {std::uintmax_t{3} << 30, (std::uintmax_t{1} << 32) + shipped.size()}) {
        std::ofstream(copy, std::ios::binary) << shipped;
        std::filesystem::resize_file(copy, size);
        EXPECT_FALSE(picture_accepted(copy.string())) << size;
    }
    std::filesystem::remove(copy);
}

} // namespace
} // namespace skyplink::test
