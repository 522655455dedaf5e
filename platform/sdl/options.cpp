#include "platform/sdl/sdlbackend.h"

#include <charconv>
#include <optional>

namespace pixola::sdl {

namespace {

// The number after prefix in arg, when arg starts with it and the number
// lies in lo..hi.
std::optional<int> number(std::string_view arg, std::string_view prefix, int lo, int hi)
{
    if (!arg.starts_with(prefix)) {
        return std::nullopt;
    }
    std::string_view digits = arg.substr(prefix.size());
    int v = 0;
    auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (err != std::errc{} || end != digits.data() + digits.size() || v < lo || v > hi) {
        return std::nullopt;
    }
    return v;
}

} // namespace

bool parseoption(std::string_view arg, config& c)
{
    if (arg == "--fullscreen" || arg == "--window") {
        c.fullscreen = arg == "--fullscreen";
    } else if (arg == "--no-aspect") {
        c.aspect = false;
    } else if (arg == "--filter=nearest") {
        c.scaling = filter::nearest;
    } else if (arg == "--filter=sharp") {
        c.scaling = filter::sharp;
    } else if (arg == "--filter=linear") {
        c.scaling = filter::linear;
    } else if (arg == "--vsync") {
        c.vsync = true;
    } else if (arg == "--nosound") {
        c.sound = false;
    } else if (auto v = number(arg, "--volume=", 0, 100)) {
        c.volume = *v;
    } else if (auto s = number(arg, "--scale=", 1, 8)) {
        c.scale = *s;
    } else {
        return false;
    }
    return true;
}

const char* usage()
{
    return "  --fullscreen        start in desktop fullscreen (Alt+Enter toggles)\n"
           "  --window            start in a window (the default)\n"
           "  --no-aspect         square pixels instead of the 4:3 picture\n"
           "  --filter=MODE       scaling: sharp (default), nearest or linear\n"
           "  --vsync             wait for the display's refresh when presenting\n"
           "  --nosound           no audio device; sounds keep their timing\n"
           "  --volume=N          speaker level, 0..100 percent (default 100)\n"
           "  --scale=N           start window 320 x 240 times N, 1..8 (default 3)\n";
}

} // namespace pixola::sdl
