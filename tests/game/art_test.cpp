// The shipped sprite sheet as the game cuts it: every sprite has see-through
// colour 0 and stays off the sky's ramp, the ramp brightens downwards and the
// status text colour is white.
#include "tests/game/gamefixture.h"

#include "game/datafile.h"

#include "pixola/core/image.h"
#include "pixola/devices/palette.h"
#include "pixola/routines/pcx.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"

#include <filesystem>

namespace skyplink::test {
namespace {

class sheet : public game_test {};

// The colours of the drawn 16 x 16 part of a sprite store.
std::vector<int> inks(const pixola::intarray& image)
{
    std::vector<int> out;
    for (i16 y = 0; y < spritesize; ++y) {
        for (i16 x = 0; x < spritesize; ++x) {
            out.push_back(pixola::getimgpixel(x, y, image.view()));
        }
    }
    return out;
}

TEST_F(sheet, SpritesAreSeeThroughAndStandOutAgainstTheSky)
{
    ready();
    std::vector<std::pair<std::string, const pixola::intarray*>> sprites{{"crosshair", &art.crosshairimage}};
    for (std::size_t t = 1; t <= 8; ++t) {
        sprites.emplace_back("explosion " + std::to_string(t), &art.explosion[t]);
    }
    for (std::size_t k = 0; k < 16; ++k) {
        for (std::size_t j = 0; j < 4; ++j) {
            sprites.emplace_back("kind " + std::to_string(k) + " frame " + std::to_string(j),
                                 &art.targetframes[k][j]);
        }
    }
    for (const auto& [name, image] : sprites) {
        const std::vector<int> pixels = inks(*image);
        int clear = 0, painted = 0;
        for (int c : pixels) {
            clear += c == 0;
            painted += c != 0;
            EXPECT_FALSE(c >= 192 && c <= 224) << name << " uses sky colour " << c;
        }
        EXPECT_GT(clear, 0) << name;
        EXPECT_GT(painted, 0) << name;
    }
}

TEST_F(sheet, TheSkyRampBrightensTowardsTheHorizonAndTextIsWhite)
{
    ready();
    pixola::palstring pal(768, '\0');
    pixola::getpal(pal);
    const auto rgb = [&](int i, int c) { return static_cast<int>(pal[static_cast<std::size_t>(3 * i + c)]); };
    EXPECT_EQ(rgb(15, 0) + rgb(15, 1) + rgb(15, 2), 3 * 63);
    for (int i = 193; i <= 224; ++i) {
        EXPECT_GE(rgb(i, 0) + rgb(i, 1) + rgb(i, 2), rgb(i - 1, 0) + rgb(i - 1, 1) + rgb(i - 1, 2)) << i;
    }
    EXPECT_LT(rgb(192, 0) + rgb(192, 1), rgb(192, 2)); // a deep blue at the top
}

// Every sprite comes from its own cell of the sheet: on a picture whose
// cells each show a colour of their own in their drawn 16 x 16 pixels
// (colour 1 + column + 10 x row, the gaps 0), a sprite cut one pixel off
// its cell, or from another cell, shows another colour somewhere.
TEST_F(sheet, EachSpriteIsCutFromItsCell)
{
    const auto dir = std::filesystem::temp_directory_path() / "skyplink-cells";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(pixola::setgraphics());
    std::uint8_t* fb = pixola::machine::framebuffer();
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 10; ++c) {
            for (int y = 0; y < spritesize; ++y) {
                for (int x = 0; x < spritesize; ++x) {
                    fb[320 * (8 + 24 * r + y) + 8 + 24 * c + x] = static_cast<std::uint8_t>(1 + c + 10 * r);
                }
            }
        }
    }
    pixola::savepcx((dir / picture_name).string());
    SetUp();
    std::filesystem::current_path(dir);
    ready();

    const auto cellof = [](int column, int row) {
        return std::vector<int>(spritesize * spritesize, 1 + column + 10 * row);
    };
    EXPECT_EQ(inks(art.crosshairimage), cellof(8, 0));
    for (std::size_t t = 1; t <= 8; ++t) {
        EXPECT_EQ(inks(art.explosion[t]), cellof(9, static_cast<int>(t) - 1)) << "explosion " << t;
    }
    for (int k = 0; k < 16; ++k) {
        // Kinds 0-3 and 8-11 in columns 0 to 3, the others in 4 to 7; kinds
        // 0-7 in rows 0 to 3, 8-15 in rows 4 to 7, in turn.
        const int block = k / 4 % 2 * 4, row = k % 4 + k / 8 * 4;
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(inks(art.targetframes[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)]),
                      cellof(block + j, row))
                << "kind " << k << " frame " << j;
        }
    }
    std::filesystem::current_path(PIXOLA_SOURCE_DIR "/art");
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace skyplink::test
