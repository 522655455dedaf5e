// The headless script: one command per line.
//   wait MS           later commands take effect MS ms after the ones before
//                     (at most max_wait_ms, a day)
//   key NAME          one key: a character, or space, enter, esc, backspace,
//                     tab, left, right, up, down, home, end, pgup, pgdn, ins,
//                     del, f1..f10, shift+f1..f8, ctrl+f1..f8, ctrl+left,
//                     ctrl+right, ctrl+end, ctrl+a..ctrl+z
//   type TEXT         the characters of TEXT (everything after "type ")
//   mouse X Y         the pointer to screen pixel (X, Y)
//   buttons B         mouse buttons held: 1 left, 2 right, 4 middle
//   joy X Y           the game port's raw axis counts
//   joybuttons A B    game-port buttons A and B held (1) or up (0)
//   shot FILE         dump the frame buffer: FILE.png or FILE.bin
//   end               the run ends with status 0
//   close             a close request, as the window's close button: the
//                     run ends with status 0 unless the program asked for
//                     close requests (closerequests), which get it as a key
// A line whose first non-blank character is '#' is a comment, as is the rest
// of a line from a blank followed by '#' (except in `type`, which takes its
// text verbatim, and `key #`, the key itself). Lines end in LF, CR or CR LF
// and hold at most max_line bytes.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pixola::headless {

constexpr double max_wait_ms = 86400000;

struct script_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct command {
    enum class kind { wait, keys, mouse, buttons, joy, joybuttons, shot, end, close };
    kind what = kind::end;
    std::int64_t us = 0;           // wait
    std::vector<std::string> keys; // key: its code
    std::string text;              // type: one key a character
    int a = 0, b = 0;              // mouse, buttons, joy, joybuttons
    std::string file;              // shot
};

class script_reader {
public:
    static constexpr std::size_t max_line = 65536;

    explicit script_reader(std::unique_ptr<std::istream> in);
    // The next command, reading only as many lines as it takes; nothing at
    // the end of the script. A bad line throws script_error naming its number.
    std::optional<command> next();

private:
    // The next line without its end, or nothing at the end of the script.
    std::optional<std::string> read_line();

    std::unique_ptr<std::istream> in_;
    int line_ = 0;
};

// The key code of a key name of the script ("a", "enter", "shift+f1", ...),
// or nothing for an unknown name.
std::optional<std::string> keycode(const std::string& name);

} // namespace pixola::headless
