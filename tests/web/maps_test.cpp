// The browser backend's maps from page input to the services, and from the
// frame to the canvas's bytes.
#include "platform/services/keycodes.h"
#include "platform/web/inputmap.h"
#include "platform/web/webpicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace pixola::web {
namespace {

using keys::extended;
namespace scan = keys::scan;

// The expected string is empty where a key must put nothing in the buffer: Alt with a letter, Ctrl
// with a digit, a lone Shift, or F0 and F13, which look like function keys but lie outside F1 to
// F12. Ctrl folds case, so Ctrl+Shift+Z gives the code of Ctrl+z, and Ctrl+ArrowUp falls back to
// plain up. Function keys count on from the first of their group: Shift+F10 is shift_f1 + 9.
TEST(WebKeys, DomNamesAndModifiersGiveTheKeyboardBuffersCodes)
{
    struct {
        const char* key;
        bool shift, ctrl, alt;
        std::string code;
    } cases[] = {
        {"a", false, false, false, "a"},
        {"A", true, false, false, "A"},
        {" ", false, false, false, " "},
        {"~", true, false, false, "~"},
        {"a", false, true, false, std::string(1, keys::ctrl('a'))},
        {"Z", true, true, false, std::string(1, keys::ctrl('z'))},
        {"a", false, false, true, ""},
        {"1", false, true, false, ""},
        {"Enter", false, false, false, std::string(1, keys::enter)},
        {"Escape", false, false, false, std::string(1, keys::esc)},
        {"Backspace", false, false, false, std::string(1, keys::backspace)},
        {"Tab", false, false, false, std::string(1, keys::tab)},
        {"Tab", true, false, false, extended(scan::shift_tab)},
        {"ArrowLeft", false, false, false, extended(scan::left)},
        {"ArrowLeft", false, true, false, extended(scan::ctrl_left)},
        {"ArrowUp", false, true, false, extended(scan::up)},
        {"PageDown", false, true, false, extended(scan::ctrl_pgdn)},
        {"Delete", false, false, false, extended(scan::del)},
        {"F1", false, false, false, extended(scan::f1)},
        {"F10", true, false, false, extended(scan::shift_f1 + 9)},
        {"F11", false, true, false, extended(scan::ctrl_f11)},
        {"F12", false, false, true, extended(scan::alt_f11 + 1)},
        {"F13", false, false, false, ""},
        {"F0", false, false, false, ""},
        {"Shift", true, false, false, ""},
        {"Dead", false, false, false, ""},
        {"", false, false, false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keycode(c.key, c.shift, c.ctrl, c.alt), c.code)
            << c.key << " shift " << c.shift << " ctrl " << c.ctrl << " alt " << c.alt;
    }
}

TEST(WebPad, SticksRestInTheDeadZoneReachBothEndsAndTheDpadPinsThem)
{
    // A pressed low wins even over a stick at full right: 32767 with low gives 0. Both 3276 and
    // 3277 give the middle, so the count may not jump there, and -32768, which has no positive
    // twin in 16 bits, must end at 0 just as -32767 does.
    struct {
        int raw;
        bool low, high;
        int count;
    } cases[] = {
        {0, false, false, joy_max_x / 2},
        {3276, false, false, joy_max_x / 2},
        {-3276, false, false, joy_max_x / 2},
        {32767, false, false, joy_max_x},
        {-32767, false, false, 0},
        {-32768, false, false, 0},
        {0, true, false, 0},
        {0, false, true, joy_max_x},
        {32767, true, false, 0},
        {3277, false, false, joy_max_x / 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pad_count(c.raw, c.low, c.high, joy_max_x), c.count) << c.raw << ' ' << c.low << c.high;
    }
    // Odd full counts still rest in the middle and reach the end.
    EXPECT_EQ(pad_count(0, false, false, 121), 60);
    // The middle of 121 is 60, which leaves 61 steps above it; doubling the lower half would stop
    // at 120.
    EXPECT_EQ(pad_count(32767, false, false, 121), 121);
}

// Owns the buffers a frameview points into: 320 x 200 colour numbers, 256 colours of three bytes,
// and 32 mask rows, the first 16 keeping or clearing the screen and the last 16 inverting it.
struct frame {
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(64000, 0);
    std::array<std::uint8_t, 768> dac{};
    std::array<std::uint16_t, 32> masks{};
    std::vector<std::uint32_t> out = std::vector<std::uint32_t>(64000, 0);
    host::cursorview cursor;

    void convert()
    {
        // Set again on each call, because the tests assign the whole cursor with null masks.
        cursor.masks = masks.data();
        to_rgba(host::frameview{pixels.data(), dac.data(), cursor}, out.data());
    }
    std::array<std::uint8_t, 4> bytes(int x, int y) const
    {
        std::array<std::uint8_t, 4> b{};
        // Copied as bytes, since the canvas reads them in memory order; shifting the word apart
        // would depend on the machine's byte order.
        std::memcpy(b.data(), &out[static_cast<std::size_t>(y * 320 + x)], 4);
        return b;
    }
};

TEST(WebPicture, PixelsBecomeRedGreenBlueOpaqueBytesThroughTheColourTable)
{
    frame f;
    // Six-bit levels widen to eight with their top bits repeated below, so that 63 reaches 255: 32
    // gives 128 + 2 = 130, 31 gives 124 + 1 = 125, and 1 gives 4.
    f.dac[3 * 7] = 63, f.dac[3 * 7 + 1] = 1, f.dac[3 * 7 + 2] = 32;
    f.dac[3 * 9] = 0xFF, f.dac[3 * 9 + 1] = 31, f.dac[3 * 9 + 2] = 0; // high bits are ignored
    f.pixels[0] = 7;
    f.pixels[63999] = 9;
    f.convert();
    EXPECT_EQ(f.bytes(0, 0), (std::array<std::uint8_t, 4>{255, 4, 130, 255}));
    EXPECT_EQ(f.bytes(319, 199), (std::array<std::uint8_t, 4>{255, 125, 0, 255}));
    EXPECT_EQ(f.bytes(1, 0), (std::array<std::uint8_t, 4>{0, 0, 0, 255}));
}

TEST(WebPicture, TheCursorIsLaidOverAndClippedAtEveryEdge)
{
    // Colour c shows red c << 2 (c < 16); the screen is colour 3.
    frame f;
    for (int c = 0; c < 16; ++c) {
        f.dac[static_cast<std::size_t>(3 * c)] = static_cast<std::uint8_t>(c);
    }
    std::fill(f.pixels.begin(), f.pixels.end(), 3);
    for (std::size_t r = 0; r < 16; ++r) {
        f.masks[r] = 0x00FF;                       // the left half of the shape clears to 0
        f.masks[16 + r] = r % 2 == 0 ? 0xF0F0 : 0; // even rows invert in places
    }
    // Undoes the widening: below 16 the repeated bits are zero, so red 12 >> 2 is colour 3 again.
    const auto colour = [&](int x, int y) { return f.bytes(x, y)[0] >> 2; };

    f.cursor = {true, 2, 3, 8, 8, nullptr}; // the shape starts 6 left of and 5 above the screen
    f.convert();
    EXPECT_EQ(colour(0, 0), 0);      // shape column 6, row 5: cleared
    EXPECT_EQ(colour(2, 1), 3 ^ 15); // column 8, row 6: kept and inverted
    EXPECT_EQ(colour(9, 10), 3);     // column 15, row 15: kept
    EXPECT_EQ(colour(10, 0), 3);     // beyond the shape
    EXPECT_EQ(colour(0, 11), 3);

    f.cursor = {true, 318, 198, 0, 0, nullptr}; // cut by the right and bottom edges
    f.convert();
    // Shape column 0, row 0 is cleared to 0 and then inverted to 15; the next check is column 1,
    // row 1, an odd row, which is only cleared.
    EXPECT_EQ(colour(318, 198), 15);
    EXPECT_EQ(colour(319, 199), 0);
    EXPECT_EQ(colour(317, 198), 3);

    f.cursor.shown = false;
    f.convert();
    // This pixel showed 15 one call earlier, so the cursor must go into the output alone; drawn
    // into the frame's pixels it would stay behind.
    EXPECT_EQ(colour(318, 198), 3);
}

} // namespace
} // namespace pixola::web
