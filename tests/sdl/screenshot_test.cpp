// Screenshot names and files: numbering after the highest in the folder
// (with a bound), never over what holds a name, and an indexed PNG that
// reads back with the frame buffer's colours.
#include "platform/sdl/layout.h"
#include "platform/sdl/screenshot.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pixola::sdl {
namespace {

namespace fs = std::filesystem;

// Starts from nothing each time, so that files left by an aborted run cannot shift the numbers a
// test expects.
fs::path fresh_dir(const char* name)
{
    const fs::path d = fs::temp_directory_path() / name;
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

TEST(Screenshot, NamedOnePastTheHighestNumberThere)
{
    struct row {
        std::vector<const char*> present;
        const char* want;
    };
    // Only names of the exact form count. In the third row the other extension, the letter, the
    // missing digits, the other prefix, the minus sign and the trailing .bak each rule a name out,
    // which leaves 0007 and gives 0008. Four digits are a minimum width: 9999 is followed by
    // 10000.
    const row rows[] = {
        {{}, "skyplink-0001.png"},
        {{"skyplink-0003.png", "skyplink-0010.png", "skyplink-0002.png"}, "skyplink-0011.png"},
        {{"skyplink-0007.png", "skyplink-0099.jpg", "skyplink-x.png", "skyplink-.png", "other-0500.png",
          "skyplink--5.png", "skyplink-0050.png.bak"},
         "skyplink-0008.png"},
        {{"skyplink-9999.png"}, "skyplink-10000.png"},
        {{"skyplink-12345.png", "skyplink-0001.png"}, "skyplink-12346.png"},
        // Numbers past 999,999 are not counted, however long.
        {{"skyplink-999999.png"}, "skyplink-1000000.png"},
        {{"skyplink-0041.png", "skyplink-1000000.png", "skyplink-9223372036854775807.png",
          "skyplink-99999999999999999999999.png"},
         "skyplink-0042.png"},
    };
    for (const row& r : rows) {
        // Emptied for each row, or the numbers of the row before would still count.
        const fs::path d = fresh_dir("skyplink-shotnames");
        for (const char* name : r.present) {
            std::ofstream(d / name) << "x";
        }
        EXPECT_EQ(next_shot_name(d.string()), (d / r.want).string()) << r.want;
    }
    // A folder that does not exist numbers like an empty one, from 1.
    EXPECT_EQ(fs::path(next_shot_name("/nonexistent/folder")).filename(), "skyplink-0001.png");
}

// The defaults stay when the file cannot be opened, so a test that asserts the width stops at 0
// before it touches the empty vectors.
struct readback {
    png_uint_32 w = 0, h = 0;
    int colour_type = -1, depth = 0, colours = 0;
    std::vector<std::uint8_t> indices;
    std::vector<png_color> palette;
};

// Asks libpng for no conversion, so indices holds the palette indexes as stored. One byte is set
// aside per pixel, which fits images of 8 bits and one channel.
readback read_png(const fs::path& file)
{
    readback r;
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (f == nullptr) {
        return r;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_read_info(png, info);
    r.w = png_get_image_width(png, info);
    r.h = png_get_image_height(png, info);
    r.colour_type = png_get_color_type(png, info);
    r.depth = png_get_bit_depth(png, info);
    png_colorp pal = nullptr;
    png_get_PLTE(png, info, &pal, &r.colours);
    // The palette belongs to info and goes with it in png_destroy_read_struct, hence the copy. An
    // image without a palette leaves pal null and the count 0, which copies nothing.
    r.palette.assign(pal, pal + r.colours);
    r.indices.resize(static_cast<std::size_t>(r.w) * r.h);
    // libpng writes through one pointer per row; these point into indices, so the image lands
    // there in one piece.
    std::vector<png_bytep> rows(r.h);
    for (png_uint_32 y = 0; y < r.h; ++y) {
        rows[y] = r.indices.data() + static_cast<std::size_t>(y) * r.w;
    }
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return r;
}

TEST(Screenshot, IndexedWithThePaletteAtBothSizes)
{
    std::vector<std::uint8_t> pixels(64000), dac(768);
    for (int i = 0; i < 64000; ++i) {
        // Column xor row changes from each pixel to the next both across and down, so a picture
        // shifted by one shows. Offset 322 is column 2 of row 1 and holds 3.
        pixels[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((i % 320) ^ (i / 320));
    }
    for (int i = 0; i < 768; ++i) {
        // The mask keeps components within the 6 bits of a DAC: entry 3 is 63, 6, 13, the 6 being
        // 70 & 63.
        dac[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((i * 7) & 63);
    }
    const fs::path d = fresh_dir("skyplink-shotfiles");
    struct row {
        bool aspect;
        png_uint_32 w, h;
    };
    for (const row r : {row{true, 1600, 1200}, row{false, 320, 200}}) {
        const fs::path file = d / "sub" / (r.aspect ? "a.png" : "b.png"); // the folder is made
        ASSERT_TRUE(write_screenshot(file.string(), pixels.data(), dac.data(), r.aspect));
        const readback b = read_png(file);
        // Sizes and the colour count are asserted, not just expected, because the loops below
        // index the vectors by them.
        ASSERT_EQ(b.w, r.w);
        ASSERT_EQ(b.h, r.h);
        EXPECT_EQ(b.colour_type, PNG_COLOR_TYPE_PALETTE);
        EXPECT_EQ(b.depth, 8);
        ASSERT_EQ(b.colours, 256);
        for (int i = 0; i < 256; ++i) {
            const png_color c = b.palette[static_cast<std::size_t>(i)];
            EXPECT_EQ(c.red, widen(dac[static_cast<std::size_t>(3 * i)])) << i;
            EXPECT_EQ(c.green, widen(dac[static_cast<std::size_t>(3 * i + 1)])) << i;
            EXPECT_EQ(c.blue, widen(dac[static_cast<std::size_t>(3 * i + 2)])) << i;
        }
        // The tall size repeats each pixel 5 times across and 6 times down, the plain one once.
        // Pixel 7, 13 of the tall image comes from column 1, row 2, offset 641.
        const png_uint_32 sx = r.w / 320, sy = r.h / 200;
        for (png_uint_32 y = 0; y < r.h; ++y) {
            for (png_uint_32 x = 0; x < r.w; ++x) {
                // Stops at the first wrong pixel; the tall image would otherwise report up to
                // 1,920,000.
                ASSERT_EQ(b.indices[y * r.w + x], pixels[(y / sy) * 320 + x / sx]) << x << ", " << y;
            }
        }
    }
    // No folder can be made under /proc, even by root, so the write has to fail.
    EXPECT_FALSE(write_screenshot("/proc/no/such.png", pixels.data(), dac.data(), true));
    fs::remove_all(d);
}

TEST(Screenshot, SizeFollowsTheWindowUnlessChosen)
{
    // The window choice repeats the flag passed in. The two fixed choices get the opposite flag,
    // so a result that merely echoed it would fail.
    EXPECT_TRUE(four_by_three(shotsize::window, true));
    EXPECT_FALSE(four_by_three(shotsize::window, false));
    EXPECT_FALSE(four_by_three(shotsize::native, true));
    EXPECT_TRUE(four_by_three(shotsize::wide, false));
}

std::string content(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// Whatever holds a shot's name (a file, a link planted there, dangling or
// not, a folder) is left as it is: the shot takes the next free number, and
// nothing is left beside it.
TEST(Screenshot, NeverReplacesOrFollowsWhatHoldsTheName)
{
    const std::vector<std::uint8_t> pixels(64000, 7), dac(768, 21);
    const fs::path d = fresh_dir("skyplink-shotplanted");
    std::ofstream(d / "victim") << "keep";
    std::ofstream(d / "skyplink-0003.png") << "mine";
    fs::create_symlink(d / "victim", d / "skyplink-0004.png");
    // Opening this name for creation through the link would make the file nowhere, which is looked
    // for below.
    fs::create_symlink(d / "nowhere", d / "skyplink-0005.png");
    fs::create_directory(d / "skyplink-0006.png");

    // Cleared so that the EEXIST below can only come from this call.
    errno = 0;
    EXPECT_FALSE(write_screenshot((d / "skyplink-0003.png").string(), pixels.data(), dac.data(), false));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(save_screenshot(d.string(), pixels.data(), dac.data(), false),
              (d / "skyplink-0007.png").string());
    // Nothing numbered: one past the numbers there, the planted ones skipped.
    fs::remove(d / "skyplink-0007.png");
    // Number 3 is now free, yet the next shot must be 0007 again: a gap below the numbers in use
    // is not filled.
    fs::rename(d / "skyplink-0003.png", d / "skyplink-0002.png");
    EXPECT_EQ(save_screenshot(d.string(), pixels.data(), dac.data(), false),
              (d / "skyplink-0007.png").string());

    EXPECT_EQ(content(d / "victim"), "keep");
    EXPECT_EQ(content(d / "skyplink-0002.png"), "mine");
    EXPECT_TRUE(fs::is_symlink(d / "skyplink-0004.png"));
    EXPECT_FALSE(fs::exists(d / "nowhere"));
    EXPECT_TRUE(fs::is_directory(d / "skyplink-0006.png"));
    EXPECT_EQ(read_png(d / "skyplink-0007.png").w, 320u);
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(d)) {
        // A name with .part in it would be a leftover of an unfinished write.
        EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();
        ++files;
    }
    // The victim, 0002, the two links, the folder 0006 and the new 0007.
    EXPECT_EQ(files, 6u);
    EXPECT_EQ(save_screenshot("/proc/no/such", pixels.data(), dac.data(), false), "");
    fs::remove_all(d);
}

TEST(Screenshot, PastTheLastCountedNumberStillNoOverflow)
{
    const std::vector<std::uint8_t> pixels(64000, 1), dac(768, 2);
    const fs::path d = fresh_dir("skyplink-shothighest");
    // The largest signed 64-bit number: adding one to it would overflow. It lies past the counting
    // bound, so 999999 decides and gives 1000000.
    std::ofstream(d / "skyplink-9223372036854775807.png") << "x";
    std::ofstream(d / "skyplink-999999.png") << "x";
    EXPECT_EQ(save_screenshot(d.string(), pixels.data(), dac.data(), false),
              (d / "skyplink-1000000.png").string());
    // 1000000 is not counted, and it is taken: the next one.
    EXPECT_EQ(save_screenshot(d.string(), pixels.data(), dac.data(), false),
              (d / "skyplink-1000001.png").string());
    fs::remove_all(d);
}

TEST(Screenshot, DefaultFolderIsThePicturesFolderElseTheDataFolder)
{
    const fs::path home = fresh_dir("skyplink-shothome");
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_HOME");
    // With neither a Pictures folder nor XDG_DATA_HOME, the data folder falls back to its usual
    // place under HOME.
    EXPECT_EQ(default_shot_dir(), (home / ".local/share/skyplink").string());
    ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    EXPECT_EQ(default_shot_dir(), (home / "data/skyplink").string());
    fs::create_directories(home / "Pictures");
    // XDG_DATA_HOME is still set here: an existing Pictures folder goes before it.
    EXPECT_EQ(default_shot_dir(), (home / "Pictures").string());
    fs::create_directories(home / ".config");
    fs::create_directories(home / "Bilder");
    std::ofstream(home / ".config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                      "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // Pictures still exists too, but the folder named in user-dirs.dirs wins, with $HOME replaced
    // and the comment line passed over.
    EXPECT_EQ(default_shot_dir(), (home / "Bilder").string());
    fs::remove_all(home);
}

} // namespace
} // namespace pixola::sdl
