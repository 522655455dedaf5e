// An in-process headless machine for tests: installs a headless backend
// (virtual clock, scripted input, trace kept in memory) for the lifetime of
// the object, with every run-time service (frame buffer, colour table, key
// buffer, mouse driver, tone queue, console) reset to its power-on state.
//
// Use:
//     pixola::test::headless machine("key a\nwait 100\nkey enter\n");
//     auto status = machine.run([] {
//         pixola::setgraphics();
//         EXPECT_EQ(pixola::getkey(), "a");
//     });
//     EXPECT_FALSE(status);                       // the body ran to its end
//     EXPECT_EQ(machine.texts(), (std::vector<std::string>{" 5 "}));
//     EXPECT_EQ(machine.events("tone").size(), 1u);
//
// The script uses the commands of `skyplink --headless --script`: wait MS,
// key NAME, type TEXT, mouse X Y, buttons B, joy X Y, joybuttons A B,
// shot FILE, end, close; `#` at the start of a line is a comment.
// run() returns the status with which the host ended the run (the script's
// `end` gives 0, a bad script line 2, a wait for input that never comes 3),
// or nothing when the body returned by itself. Code that waits for input
// with no script left is ended after 30 s of virtual time (well under a
// millisecond of real time), so a test never hangs.
// Only one machine exists at a time; services may also be called outside
// run(), but then a host quit escapes as pixola::host::quit.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace pixola::test {

struct headless_options {
    double clock = 0;    // seconds since midnight at virtual time 0
    bool mouse = true;   // false: no mouse driver installed
    bool display = true; // false: setgraphics fails
    bool stalls = true;  // false: waiting with no script left never ends the run
};

class headless {
public:
    explicit headless(std::string_view script = "", headless_options options = {});
    ~headless();
    headless(const headless&) = delete;
    headless& operator=(const headless&) = delete;

    // Runs the body against the machine; the host's quit status, if it ended the run.
    std::optional<int> run(const std::function<void()>& body);

    // Every trace line so far (JSON objects, as `skyplink --headless` prints them).
    std::vector<std::string> lines() const;
    // The trace lines whose "ev" is the given name ("text", "tone", "beep", ...).
    std::vector<std::string> events(std::string_view ev) const;
    // The "text" fields of the text events, unescaped, in order.
    std::vector<std::string> texts() const;
    // The virtual clock, in microseconds since the start.
    std::int64_t nowus() const;

private:
    std::ostringstream trace_;
};

} // namespace pixola::test
