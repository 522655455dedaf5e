/*
 * Holds the table of settings and applies one, given by name with an optional value, to a config.
 * applysetting looks the name up and hands it to switch_to for a yes-or-no setting or to value_of
 * for one that takes a value. Success returns an empty string, failure a message for the user, and
 * a failed setting leaves the config as it was.
 */
#include "platform/sdl/sdlbackend.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace pixola::sdl {

namespace {

// An entry whose second field is empty is a switch; otherwise the field names the value in the
// help. A new row needs the array's size raised and its own branch in switch_to or value_of, since
// the last branch there takes any name not tested before it.
constexpr std::array<setting, 14> table{{
    {"fullscreen", "", "start in desktop fullscreen (Alt+Enter toggles)"},
    {"window", "", "start in a window (the default)"},
    {"no-aspect", "", "square pixels instead of the 4:3 picture"},
    {"filter", "MODE", "scaling: sharp (default), nearest or linear"},
    {"vsync", "", "wait for the display's refresh when presenting"},
    {"nosound", "", "no audio device; sounds keep their timing"},
    {"volume", "N", "speaker level, 0..100 percent (default 100)"},
    {"scale", "N", "start window 320 x 240 times N, 1..8 (default 3)"},
    {"grab", "", "capture the mouse in relative mode (Ctrl+F10 lets it go)"},
    {"no-pause-on-focus-loss", "", "keep playing while the window is in the background"},
    {"keyboard-joystick", "MODE",
     "the keyboard as the game controller: auto (default: while none is connected), "
     "on or off; arrows move, Left Ctrl (Space in a round) is A, Left Alt is B"},
    {"screenshot-dir", "DIR", "where F12 saves skyplink-NNNN.png (default: the pictures folder)"},
    {"screenshot-size", "SIZE",
     "F12's picture: window (default: 1600x1200, or 320x200 with --no-aspect), "
     "native (320x200) or 4:3 (1600x1200)"},
    {"config", "FILE", "the settings file (default $XDG_CONFIG_HOME/skyplink/skyplink.cfg)"},
}};

std::optional<int> number(std::string_view digits, int lo, int hi)
{
    int v = 0;
    auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // The whole text must be a number: '80%' stops at the percent sign and is refused, as are an
    // empty text, a leading plus or space, and a number too large for an int.
    if (err != std::errc{} || end != digits.data() + digits.size() || v < lo || v > hi) {
        return std::nullopt;
    }
    return v;
}

// Matches exact lower-case words only; 'Yes' gives nullopt, which applysetting reports as an
// error.
std::optional<bool> yes_no(std::string_view v)
{
    for (std::string_view yes : {"yes", "true", "on", "1"}) {
        if (v == yes) {
            return true;
        }
    }
    for (std::string_view no : {"no", "false", "off", "0"}) {
        if (v == no) {
            return false;
        }
    }
    return std::nullopt;
}

std::string switch_to(std::string_view name, bool on, config& c)
{
    if (name == "fullscreen" || name == "window") {
        // Two names for one field, so the later of them wins. Turning window off is the same as
        // turning fullscreen on: false == false gives true.
        c.fullscreen = on == (name == "fullscreen");
    } else if (name == "no-aspect") {
        c.aspect = !on;
    } else if (name == "vsync") {
        c.vsync = on;
    } else if (name == "nosound") {
        c.sound = !on;
    } else if (name == "grab") {
        c.grab = on;
    } else {
        // Reached by no-pause-on-focus-loss, the one switch not tested above. Like the other 'no'
        // names it stores the opposite of on.
        c.pauseonfocusloss = !on;
    }
    return {};
}

// One of a setting's named values into out; false when v names none.
template <typename T, std::size_t n>
bool choose(std::string_view v, const std::array<std::pair<std::string_view, T>, n>& names, T& out)
{
    // The match is exact, and out is written only when a name is found, so a bad value keeps the
    // earlier choice.
    auto it = std::find_if(names.begin(), names.end(), [v](const auto& m) { return m.first == v; });
    if (it == names.end()) {
        return false;
    }
    out = it->second;
    return true;
}

constexpr std::array<std::pair<std::string_view, filter>, 3> filters{
    {{"sharp", filter::sharp}, {"nearest", filter::nearest}, {"linear", filter::linear}}};
constexpr std::array<std::pair<std::string_view, keyboardstick>, 3> keyboard_modes{
    {{"auto", keyboardstick::automatic}, {"on", keyboardstick::on}, {"off", keyboardstick::off}}};
constexpr std::array<std::pair<std::string_view, shotsize>, 3> shot_sizes{
    {{"window", shotsize::window}, {"native", shotsize::native}, {"4:3", shotsize::wide}}};

std::string value_of(std::string_view name, std::string_view v, config& c)
{
    // The start of the message, built up front; the branches add the values they accept.
    const std::string bad = "--" + std::string(name) + " cannot be '" + std::string(v) + "'";
    if (name == "filter") {
        if (!choose(v, filters, c.scaling)) {
            return bad + ": sharp, nearest or linear";
        }
    } else if (name == "keyboard-joystick") {
        if (!choose(v, keyboard_modes, c.keyboardjoystick)) {
            return bad + ": auto, on or off";
        }
    } else if (name == "screenshot-size") {
        if (!choose(v, shot_sizes, c.screenshotsize)) {
            return bad + ": window, native or 4:3";
        }
    } else if (name == "volume" || name == "scale") {
        const bool volume = name == "volume";
        // The limits are repeated in the messages below and in the table's help, so a change to
        // one has to be made in all three places.
        const auto n = number(v, volume ? 0 : 1, volume ? 100 : 8);
        if (!n) {
            return bad + (volume ? ": 0 to 100" : ": 1 to 8");
        }
        (volume ? c.volume : c.scale) = *n;
    } else if (v.empty()) {
        return bad;
    } else if (name == "screenshot-dir") {
        c.screenshotdir = v;
    } else {
        c.configfile = v;
    }
    return {};
}

} // namespace

std::span<const setting> settings() { return table; }

const setting* findsetting(std::string_view name)
{
    // The pointer leads into the constant table, so it stays valid and the caller has nothing to
    // free. An unknown name gives null.
    auto it = std::find_if(table.begin(), table.end(), [name](const setting& s) { return s.name == name; });
    return it == table.end() ? nullptr : &*it;
}

std::string applysetting(std::string_view name, std::optional<std::string_view> value, config& c)
{
    const setting* s = findsetting(name);
    if (s == nullptr) {
        return "no setting '" + std::string(name) + "'";
    }
    if (s->value.empty()) {
        // A switch named without a value is turned on, so 'vsync' alone and 'vsync' with 'yes' do
        // the same.
        const auto on = value ? yes_no(*value) : std::optional<bool>(true);
        if (!on) {
            // The value can be read here, because only a value that was given can fail to be yes
            // or no.
            return "--" + std::string(name) + " is yes or no, not '" + std::string(*value) + "'";
        }
        return switch_to(name, *on, c);
    }
    if (!value) {
        return "--" + std::string(name) + " needs a value";
    }
    return value_of(name, *value, c);
}

} // namespace pixola::sdl
