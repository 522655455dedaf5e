// Helpers for tests that drive a routine with a scripted mouse: the script
// paced one step every 20 ms, a patterned screen on which exclusive-or
// outlines show, the frame-buffer dumps a script's `shot` writes, and the
// drawing state a caller hands over.
#pragma once

#include "pixola/core/font.h"
#include "pixola/core/gfxstate.h"
#include "pixola/core/types.h"
#include "platform/services/machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace pixola::test {

// The steps of a script, each 20 ms after the one before, the first 20 ms
// after the start, when the routine under test is waiting.
inline std::string paced(std::initializer_list<std::string_view> steps)
{
    std::string script;
    for (auto step : steps) {
        script.append("wait 20\n").append(step).append("\n");
    }
    return script;
}

// A script built step by step, paced as above.
struct steps {
    std::string script;

    steps& then(std::string_view step)
    {
        script.append("wait 20\n").append(step).append("\n");
        return *this;
    }
    steps& move(int x, int y) { return then("mouse " + std::to_string(x) + " " + std::to_string(y)); }
    steps& press(int buttons) { return then("buttons " + std::to_string(buttons)); }
    // The pointer to (x, y), then a click of the buttons, down and up.
    steps& click(int x, int y, int buttons = 1) { return move(x, y).press(buttons).press(0); }
};

inline u8* screen() { return machine::framebuffer(); }
inline int pixel(int x, int y) { return screen()[machine::screenwidth * y + x]; }
inline std::vector<u8> picture() { return {screen(), screen() + machine::framebytes}; }

// Every pixel a colour that depends on its place, none of them 0 or 255.
inline void paint_pattern()
{
    for (int y = 0; y < machine::screenheight; ++y) {
        for (int x = 0; x < machine::screenwidth; ++x) {
            screen()[machine::screenwidth * y + x] = static_cast<u8>(1 + (x * 7 + y * 3) % 254);
        }
    }
}

// Where this test's script writes `shot NAME`, and the picture read back.
inline std::string shot_file(std::string_view name)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto dir = std::filesystem::path(PIXOLA_BINARY_DIR) / "shots";
    std::filesystem::create_directories(dir);
    return (dir /
            (std::string(info->test_suite_name()) + "." + info->name() + "." + std::string(name) + ".bin"))
        .string();
}

inline std::vector<u8> read_shot(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<u8> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(file);
    bytes.resize(std::min<std::size_t>(bytes.size(), machine::framebytes));
    return bytes;
}

// The places where two pictures differ, as (x, y) pairs in reading order.
inline std::vector<std::pair<int, int>> differences(const std::vector<u8>& a, const std::vector<u8>& b)
{
    std::vector<std::pair<int, int>> out;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i]) {
            out.emplace_back(static_cast<int>(i % machine::screenwidth),
                             static_cast<int>(i / machine::screenwidth));
        }
    }
    return out;
}

// The write mode, colours and font a routine finds and leaves.
struct draw_state {
    i16 wmode = 0, fgd = 15, bkg = 0, font = 0, xm = 1, ym = 1;

    static draw_state now()
    {
        draw_state s;
        s.wmode = getwmode();
        s.fgd = getfgd();
        s.bkg = getbkg();
        getfont(s.font, s.xm, s.ym);
        return s;
    }
    void select() const
    {
        setwmode(wmode);
        setfgd(fgd);
        setbkg(bkg);
        setfont(font, xm, ym);
    }
    // The same state with another write mode.
    draw_state in_mode(i16 mode) const
    {
        draw_state s = *this;
        s.wmode = mode;
        return s;
    }
    bool operator==(const draw_state&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const draw_state& s)
{
    return out << "mode " << s.wmode << ", colours " << s.fgd << "/" << s.bkg << ", font " << s.font << " at "
               << s.xm << " x " << s.ym;
}

// A caller's state other than the start-up one in every field.
constexpr draw_state caller_state(i16 mode) { return {mode, 9, 4, 3, 2, 3}; }

} // namespace pixola::test
