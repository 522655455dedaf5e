// Key presses to the PC keyboard buffer's codes, and the backend's options.
#include "platform/sdl/keys.h"
#include "platform/sdl/sdlbackend.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <utility>

namespace pixola::sdl {
namespace {

// Feeds key events, typed text and named settings to the backend's pure functions and compares
// what comes back, with no window opened. Key presses are built by one helper and go through
// keycode, whose result is a single character, a two-byte extended code built here, or an empty
// string for a key that gives nothing. Typed text takes the other path, through text_codes.
// Settings go through applysetting, which returns an empty string when it has changed the config
// and a message when it refuses.
std::string ext(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

// The scancode stays unknown unless a row needs it; the keypad rows pass one so that the key is
// fully described whatever Num Lock does to its meaning.
SDL_Keysym press(SDL_Keycode sym, Uint16 mod = KMOD_NONE, SDL_Scancode scan = SDL_SCANCODE_UNKNOWN)
{
    SDL_Keysym k{};
    k.sym = sym;
    k.mod = mod;
    k.scancode = scan;
    return k;
}

TEST(Keys, PressesGiveThePcCodes)
{
    struct row {
        SDL_Keysym key;
        std::string want;
    };
    // Function keys run in blocks: F1 is 59, so F7 is 59 + 6 = 65; with Shift F8 is 84 + 7 = 91,
    // with Ctrl 94 + 7 = 101. F11 and F12 lie outside these runs, from 133 on. Ctrl with a letter
    // gives the letter's place in the alphabet, so Ctrl+S is 19, or \x13, with Shift or without.
    const row rows[] = {
        {press(SDLK_RETURN), "\r"},
        {press(SDLK_KP_ENTER, KMOD_NUM), "\r"},
        {press(SDLK_ESCAPE), "\x1b"},
        {press(SDLK_BACKSPACE), "\b"},
        {press(SDLK_TAB), "\t"},
        {press(SDLK_TAB, KMOD_LSHIFT), ext(15)},
        {press(SDLK_a, KMOD_LCTRL), "\x01"},
        {press(SDLK_d, KMOD_RCTRL), "\x04"},
        {press(SDLK_s, KMOD_LCTRL | KMOD_LSHIFT), "\x13"},
        {press(SDLK_z, KMOD_LCTRL), "\x1a"},
        {press(SDLK_UP), ext(72)},
        {press(SDLK_LEFT), ext(75)},
        {press(SDLK_RIGHT), ext(77)},
        {press(SDLK_DOWN), ext(80)},
        {press(SDLK_HOME), ext(71)},
        {press(SDLK_END), ext(79)},
        {press(SDLK_PAGEUP), ext(73)},
        {press(SDLK_PAGEDOWN), ext(81)},
        {press(SDLK_INSERT), ext(82)},
        {press(SDLK_DELETE), ext(83)},
        {press(SDLK_LEFT, KMOD_LCTRL), ext(115)},
        {press(SDLK_RIGHT, KMOD_RCTRL), ext(116)},
        {press(SDLK_END, KMOD_LCTRL), ext(117)},
        {press(SDLK_UP, KMOD_LCTRL), ext(72)},
        {press(SDLK_F1), ext(59)},
        {press(SDLK_F7), ext(65)},
        {press(SDLK_F10), ext(68)},
        {press(SDLK_F1, KMOD_LSHIFT), ext(84)},
        {press(SDLK_F8, KMOD_RSHIFT), ext(91)},
        {press(SDLK_F1, KMOD_LCTRL), ext(94)},
        {press(SDLK_F8, KMOD_LCTRL), ext(101)},
        {press(SDLK_F1, KMOD_LALT), ext(104)},
        {press(SDLK_F11), ext(133)},
        {press(SDLK_F12, KMOD_LSHIFT), ext(136)},
        // The keypad is the editing block with Num Lock off and gives digits as text with it on.
        {press(SDLK_KP_8, KMOD_NONE, SDL_SCANCODE_KP_8), ext(72)},
        {press(SDLK_KP_4, KMOD_LCTRL, SDL_SCANCODE_KP_4), ext(115)},
        {press(SDLK_KP_PERIOD, KMOD_NONE, SDL_SCANCODE_KP_PERIOD), ext(83)},
        {press(SDLK_KP_8, KMOD_NUM, SDL_SCANCODE_KP_8), ""},
        {press(SDLK_KP_5, KMOD_NONE, SDL_SCANCODE_KP_5), ""},
        // Typed characters come as text events, not from here.
        {press(SDLK_a), ""},
        {press(SDLK_a, KMOD_LSHIFT), ""},
        {press(SDLK_1), ""},
        {press(SDLK_LSHIFT), ""},
    };
    for (const row& r : rows) {
        EXPECT_EQ(keycode(r.key), r.want) << SDL_GetKeyName(r.key.sym) << " mod " << r.key.mod;
    }
}

TEST(Keys, TextKeepsPrintableAscii)
{
    EXPECT_EQ(text_codes("aZ!~ 5"), "aZ!~ 5");
    // Three bytes go in: two of UTF-8 for one accented letter, both dropped, then the x, which
    // also ends the hex escape because it is no hex digit.
    EXPECT_EQ(text_codes("\xc3\xa9x"), "x"); // a character the buffer cannot hold
    EXPECT_EQ(text_codes(""), "");
}

TEST(Options, SettingsGoIntoTheConfig)
{
    config c;
    // A missing value and an empty one are different inputs: nullopt is a bare name, while "" is a
    // value that was given but is blank.
    const auto set = [&c](std::string_view name, std::optional<std::string_view> value = std::nullopt) {
        return applysetting(name, value, c);
    };
    EXPECT_EQ(set("fullscreen"), "");
    EXPECT_TRUE(c.fullscreen);
    // All the calls share one config, so this has to undo the fullscreen set just above; the order
    // matters.
    EXPECT_EQ(set("window"), "");
    EXPECT_FALSE(c.fullscreen);
    EXPECT_EQ(set("no-aspect"), "");
    EXPECT_FALSE(c.aspect);
    EXPECT_EQ(set("filter", "nearest"), "");
    EXPECT_EQ(c.scaling, filter::nearest);
    EXPECT_EQ(set("filter", "linear"), "");
    EXPECT_EQ(c.scaling, filter::linear);
    EXPECT_EQ(set("filter", "sharp"), "");
    EXPECT_EQ(c.scaling, filter::sharp);
    EXPECT_EQ(set("vsync"), "");
    EXPECT_TRUE(c.vsync);
    EXPECT_EQ(set("nosound"), "");
    EXPECT_FALSE(c.sound);
    EXPECT_EQ(set("volume", "0"), "");
    EXPECT_EQ(c.volume, 0);
    // The top of the range; the next test refuses 9, and 0 at the other end.
    EXPECT_EQ(set("scale", "8"), "");
    EXPECT_EQ(c.scale, 8);
}

TEST(Options, UnknownNamesAndBadValuesLeaveTheConfig)
{
    const config before;
    // Values just past a range, blank, signed or with trailing characters, a filter left without
    // its value, and names that merely begin like a known one or are not window settings.
    const std::pair<std::string_view, std::optional<std::string_view>> bad[] = {
        {"scale", "0"},
        {"scale", "9"},
        {"scale", ""},
        {"scale", "2x"},
        {"scale", "-1"},
        {"volume", "101"},
        {"volume", "50%"},
        {"filter", "blur"},
        {"filter", std::nullopt},
        {"fullscreenx", std::nullopt},
        {"headless", std::nullopt},
        {"vsync", "maybe"},
    };
    for (const auto& [name, value] : bad) {
        // A fresh config for each row, so a value that slipped through is reported under its own
        // name alone.
        config c;
        EXPECT_NE(applysetting(name, value, c), "") << name;
        EXPECT_EQ(c.scale, before.scale) << name;
        EXPECT_EQ(c.volume, before.volume) << name;
        EXPECT_EQ(c.scaling, before.scaling) << name;
    }
}

} // namespace
} // namespace pixola::sdl
