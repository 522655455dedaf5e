/*
 * Drives small program bodies on a headless machine whose input comes from a script and whose time
 * is virtual, so hours of waiting cost little. The script goes in when the machine is built, and
 * run() then executes the body while script lines take effect at their times. Its result tells how
 * the run ended: 0 for end or close, 2 for a refused script line, 3 for a stall, and no value when
 * the body returned by itself. Many bodies therefore loop forever and rely on the machine to stop
 * them. Other checks read the trace, the virtual clock, captured stderr or the picture files
 * written.
 */
#include "platform/headless/script.h"
#include "platform/headless/trace.h"
#include "platform/services/keycodes.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"
#include "platform/services/sound.h"
#include "tests/support/headless_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

namespace pixola {
namespace {

TEST(Script, BadLinesEndTheRunWithStatusTwoNamingTheLine)
{
    // Each entry breaks one rule: an unknown command, a missing, negative or trailing-garbage
    // number, an unknown key or combination, a value out of range, a wrong file ending, or extra
    // words. A wait of 86400000 ms, one day, is accepted in another test, so 86400001 is the first
    // value past the limit.
    const char* cases[] = {
        "jump 3",       "wait",    "wait -5",   "wait 1x",       "key",       "key nosuchkey",  "key f11",
        "key shift+f9", "mouse 1", "mouse a b", "buttons 8",     "joy -1 0",  "joybuttons 2 0", "shot x.jpg",
        "end now",      "type",    "close now", "wait 86400001", "wait 1e10",
    };
    for (const char* bad : cases) {
        test::headless machine(std::string("# a comment\n\nwait 5\n") + bad + "\nkey a\n");
        ::testing::internal::CaptureStderr();
        // The body has no exit, so a result can come back only if the refused line ends the run.
        const auto status = machine.run([] {
            for (;;) {
                readkey();
            }
        });
        const auto err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2) << bad;
        EXPECT_NE(err.find("script line 4:"), std::string::npos) << bad << ": " << err;
    }
}

TEST(Script, LineEndsAndBounds)
{
    // "type " takes 5 bytes, so this text makes a line of exactly max_line bytes, the longest that
    // is still accepted.
    const std::string longest(headless::script_reader::max_line - 5, 'x');
    // The first four scripts say the same thing with LF, CR, CR LF and a mixture with empty lines,
    // and two of them leave the last line end in doubt: one has none at all. All must give the
    // same keys and status.
    const struct {
        std::string script;
        std::optional<int> status;
        std::string keys;
    } cases[] = {
        {"key a\nkey b\nwait 5\nend\n", 0, "ab"},
        {"key a\rkey b\rwait 5\rend\r", 0, "ab"},
        {"key a\r\nkey b\r\nwait 5\r\nend", 0, "ab"},
        {"key a\r\rkey b\n\r\nwait 5\nend\r\n", 0, "ab"},
        {"type " + longest + "\nwait 5\nend\n", 0, std::string(15, 'x')}, // the key buffer keeps 15
        {"key a\nwait 5\ntype " + longest + "xxxxxx\nend\n", 2, "a"},     // one byte too many
        {"key a\nwait 5\n" + std::string(3 * headless::script_reader::max_line, '\0'), 2, "a"}, // never ends
    };
    for (const auto& c : cases) {
        test::headless machine(c.script);
        std::string got;
        ::testing::internal::CaptureStderr();
        // Keys are collected outside the body, so what was read before the run was cut short is
        // still there to compare.
        const auto status = machine.run([&] {
            for (;;) {
                got += readkey();
            }
        });
        const auto err = ::testing::internal::GetCapturedStderr();
        // Some scripts are huge, so a failure prints just their first 20 bytes.
        EXPECT_EQ(status, c.status) << c.script.substr(0, 20);
        EXPECT_EQ(got, c.keys) << c.script.substr(0, 20);
        if (c.status == 2) {
            EXPECT_NE(err.find("script line 3: longer than 65536 bytes"), std::string::npos) << err;
        }
    }
}

TEST(Script, MessagesShowBadBytesEscaped)
{
    // The command word is sound text, and the control bytes come after it. The message has to
    // quote the word alone; the second machine below puts the same bytes in the key name, which is
    // quoted in full.
    test::headless machine("jump \x1b[2J\x07\xff\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(machine.run([] { getkey(); }), 2);
    const auto err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("unknown command 'jump'"), std::string::npos) << err;
    test::headless key("key \x1b[2J\x07\xff\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(key.run([] { getkey(); }), 2);
    const auto keyerr = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(keyerr.find("'\\x1b[2J\\x07\\xff'"), std::string::npos) << keyerr;
    // The whole output is checked, not just the quoted name: a raw escape or bell byte would act
    // on the terminal that shows the message.
    for (const char c : keyerr) {
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << static_cast<int>(c);
    }
}

TEST(Script, AMachineThatNeverStallsWaitsOnWithNoScriptLeft)
{
    // With stalls off, the 40 s of unchanged screen go past the 30 quiet seconds that would
    // otherwise end a run with no script left.
    test::headless machine("", {.stalls = false});
    const auto status = machine.run([] {
        setgraphics();
        for (int frame = 0; frame < 70 * 40; ++frame) { // 40 s of retraces, nothing new on the screen
            machine::waitretrace();
        }
    });
    // No value means that the body ran to its own end and the machine did not stop it.
    EXPECT_EQ(status, std::nullopt);
    EXPECT_TRUE(machine.events("stall").empty());
}

// With the script used up, a program that goes on drawing (a palette cycle
// paced by the retrace, a spray at every poll) reads nothing that could
// change: the run stalls, five minutes of its time after the last line.
TEST(Script, AProgramThatOnlyAnimatesAfterTheScriptStalls)
{
    // One body changes a colour, the other a pixel, at every turn, so the screen is never quiet
    // and the shorter thirty-second limit cannot be what ends these runs.
    const std::function<void()> animations[] = {
        [] {
            setgraphics();
            // The counter wraps from 255 to 0, and as 256 is a multiple of 64 the masked shade
            // goes on from 63 to 0 without a jump.
            for (std::uint8_t shade = 0;; ++shade) {
                machine::dacwrite(1, shade & 63, 0, 0);
                machine::waitretrace();
                readkey();
            }
        },
        [] {
            setgraphics();
            for (std::size_t i = 0;; ++i) {
                ++machine::framebuffer()[i % machine::framebytes];
                readkey();
            }
        },
    };
    for (const auto& body : animations) {
        test::headless machine("wait 1000\nkey a\n");
        EXPECT_EQ(machine.run(body), 3);
        ASSERT_EQ(machine.events("stall").size(), 1u);
        // The last line takes effect at 1 s and the limit is 300 s more, which gives 301 s in
        // microseconds; up to one second of lateness is allowed.
        EXPECT_GE(machine.nowus(), 301000000);
        EXPECT_LT(machine.nowus(), 302000000);
    }
}

// A program that only waits spends a day's wait in as many polls as half a
// minute's, and still sees the next line at its time; a timer of its own
// that runs out meanwhile still fires on time.
TEST(Script, ALongWaitCostsNoMoreThanAShortOne)
{
    // Counts the empty polls before the first key and hands back the virtual time at which the key
    // was seen. The body returns on that key, so no stall or script end is involved.
    const auto polls = [](const std::string& script, std::int64_t& seenat) {
        test::headless machine(script);
        std::int64_t n = 0;
        machine.run([&] {
            setgraphics();
            while (readkey().empty()) {
                ++n;
            }
            seenat = machine.nowus();
        });
        return n;
    };
    std::int64_t shortat = 0, longat = 0;
    const auto shortwait = polls("wait 30000\nkey a\n", shortat);
    const auto longwait = polls("wait 86400000\nkey a\n", longat);
    // The day's wait is 2880 times as long, yet may take at most a tenth more polls. This holds
    // only if the sleeps between polls stretch as the wait goes on.
    EXPECT_LE(longwait, shortwait + shortwait / 10);
    EXPECT_GE(longat, 86400000000);
    // 20000 us is a little more than one frame at 70 Hz, so stretched sleeps must still end at the
    // script's time and not overshoot it.
    EXPECT_LT(longat, 86400000000 + 20000);
    EXPECT_GE(shortat, 30000000);
    EXPECT_LT(shortat, 30000000 + 20000);

    test::headless timer("wait 3600000\nkey a\n");
    std::int64_t firedat = 0;
    timer.run([&] {
        setgraphics();
        const auto start = timermicros();
        // The key is an hour away, so the program's own 20 s limit has to end this loop. A sleep
        // that looked just at the script's next line would run straight past it.
        while (readkey().empty() && timermicros() < start + 20000000) {
        }
        firedat = timer.nowus();
        for (;;) {
            readkey();
        }
    });
    EXPECT_GE(firedat, 20000000);
    EXPECT_LT(firedat, 20000000 + 20000);
}

// A shot goes to a new file beside its target, renamed into place when it
// is whole; a target that is not a plain file or a new name is refused, so
// a pipe never blocks the run and a link never sends the picture elsewhere.
TEST(Script, ShotTargetsOfEveryKind)
{
    namespace fs = std::filesystem;
    // The process id keeps test processes that run side by side out of each other's folder, and
    // the removal clears anything an earlier run left under the same name.
    const fs::path dir = fs::temp_directory_path() / ("shot-kinds-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string victim = (dir / "victim").string();
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
        bool written;
        const char* said = "";
    } cases[] = {
        {"a new name", [](const std::string&) {}, true},
        {"a plain file",
         [](const std::string& at) {
             // The stream is a temporary and closes at the end of this statement, before the
             // permissions are narrowed. The written case later checks that the replacement file
             // kept them.
             std::ofstream(at) << "old";
             fs::permissions(at, fs::perms::owner_read | fs::perms::owner_write);
         },
         true},
        {"a pipe", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, false,
         "is a pipe"},
        {"a broken link", [&](const std::string& at) { fs::create_symlink(dir / "nothing", at); }, false,
         "is a broken link"},
        {"a folder", [](const std::string& at) { fs::create_directory(at); }, false, "is a folder"},
        {"a device", [](const std::string& at) { fs::create_symlink("/dev/null", at); }, false,
         "is a device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(victim) << "untouched";
        const std::string target = (dir / "SHOT.bin").string();
        c.make(target);
        // Taken before the run and without following links, so a link counts as a link. The
        // refused cases compare against it to show that the target was left as it was.
        const auto kind = fs::symlink_status(target).type();
        test::headless machine("shot " + target + "\nwait 5\nend\n");
        ::testing::internal::CaptureStderr();
        const auto status = machine.run([] {
            setgraphics();
            for (;;) {
                readkey();
            }
        });
        const auto err = ::testing::internal::GetCapturedStderr();
        if (c.written) {
            EXPECT_EQ(status, 0) << err;
            // One byte for each of the 64000 pixels, then 256 colours of 3 bytes each, which is
            // 768.
            EXPECT_EQ(fs::file_size(target), 64000u + 768u);
            // For the new name the kind is "not found", and there are no earlier permissions to
            // keep.
            if (kind == fs::file_type::regular) {
                EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
                          fs::perms::owner_read | fs::perms::owner_write);
            }
        } else {
            EXPECT_EQ(status, 2);
            EXPECT_NE(err.find(c.said), std::string::npos) << err;
            EXPECT_EQ(fs::symlink_status(target).type(), kind);
        }
        std::string kept;
        std::getline(std::ifstream(victim), kept);
        EXPECT_EQ(kept, "untouched");
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) {
            ++entries;
        }
        EXPECT_EQ(entries, 2u); // the victim and the target: no debris beside them
        // The next case makes its own target under the same name, so this one has to go first.
        fs::remove_all(target);
    }
    // A link is followed, through a chain, to the file it names, which takes
    // the shot; the links stay. A loop of links is refused.
    fs::create_directory(dir / "sub");
    // A relative link is resolved from the folder that holds it: LINK.bin leads to sub/middle, and
    // "../victim" from inside sub leads back to the victim.
    fs::create_symlink("sub/middle", dir / "LINK.bin");
    fs::create_symlink("../victim", dir / "sub" / "middle");
    fs::create_symlink("LOOP.bin", dir / "LOOP.bin");
    // Two shots in one run: the chain is written first, then the loop ends the run with status 2.
    // The victim's new size shows that the first shot was finished before the refusal.
    test::headless linked("shot " + (dir / "LINK.bin").string() + "\nshot " + (dir / "LOOP.bin").string() +
                          "\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(linked.run([] { getkey(); }), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("is a loop of links"), std::string::npos);
    EXPECT_EQ(fs::file_size(victim), 64000u + 768u);
    EXPECT_TRUE(fs::is_symlink(dir / "LINK.bin"));
    EXPECT_TRUE(fs::is_symlink(dir / "sub" / "middle"));
    EXPECT_FALSE(fs::exists(dir / "victim.$$$"));
    // The folder NO does not exist and is not made for the shot, so the run is refused.
    test::headless nofolder("shot " + (dir / "NO" / "SHOT.png").string() + "\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(nofolder.run([] { getkey(); }), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot create"), std::string::npos);
    fs::remove_all(dir);
}

TEST(Script, KeyNames)
{
    const struct {
        const char* name;
        // A std::string, because extended codes begin with a zero byte. The entries give the
        // length 2 explicitly, as a plain literal would end at that zero and compare as empty.
        std::string code;
    } cases[] = {
        {"a", "a"},
        {"A", "A"},
        {"!", "!"},
        {"#", "#"},
        {"space", " "},
        {"enter", "\r"},
        {"esc", "\x1b"},
        {"backspace", "\b"},
        {"tab", "\t"},
        {"ctrl+a", "\x01"},
        {"ctrl+z", "\x1a"},
        {"home", std::string("\0G", 2)},
        {"pgup", std::string("\0I", 2)},
        {"ins", std::string("\0R", 2)},
        {"shift+f1", std::string("\0T", 2)},
        {"ctrl+f8", std::string("\0e", 2)},
        {"ctrl+left", std::string("\0s", 2)},
        {"ctrl+right", std::string("\0t", 2)},
        {"F5", std::string("\0?", 2)},
    };
    // Letter case matters for single characters, where "a" and "A" differ, but not for "F5", which
    // gives the function key's code.
    for (const auto& c : cases) {
        EXPECT_EQ(headless::keycode(c.name), c.code) << c.name;
    }
}

TEST(Script, CommentsAndTheHashKey)
{
    // The hash is a key when it is the argument of "key", starts a comment after a complete
    // command, and is plain text within "type". The keys are therefore "#", "b" and "a # b",
    // joined as "#ba # b".
    test::headless machine(
        "  # indented comment\nkey #\nkey b # trailing\ntype a # b\nwait 1 # ms\nend # done\n");
    std::string got;
    const auto status = machine.run([&] {
        for (;;) {
            got += readkey();
        }
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(got, "#ba # b");
}

TEST(Script, WaitsCountFromTheCommandsBeforeThem)
{
    // Waits add up along the script: a and b are due at 100 ms, and c at 100 + 50 + 50 = 200 ms.
    test::headless machine("wait 100\nkey a\nkey b\nwait 50\nwait 50\nkey c\n");
    std::vector<std::int64_t> at;
    std::string keys;
    machine.run([&] {
        for (int i = 0; i < 3; ++i) {
            keys += getkey();
            at.push_back(timermicros());
        }
    });
    EXPECT_EQ(keys, "abc");
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(static_cast<double>(at[0]), 100000, 100);
    // Each read costs some microseconds of virtual time, so the two are compared in whole
    // milliseconds.
    EXPECT_EQ(at[1] / 1000, at[0] / 1000); // together with a
    EXPECT_NEAR(static_cast<double>(at[2] - at[0]), 100000, 100);
}

TEST(Script, EndStopsReadingAndEndsWithStatusZero)
{
    // The last line is not a command and would give status 2 if it were read; status 0 shows that
    // reading stopped at "end".
    test::headless machine("wait 500\nend\nbogus line\n");
    EXPECT_EQ(machine.run([] { getkey(); }), 0);
    EXPECT_GE(machine.nowus(), 500000);
}

TEST(Script, CloseEndsTheRunUnlessTheProgramAskedForCloseRequests)
{
    test::headless quits("wait 5\nclose\nkey a\n");
    EXPECT_EQ(quits.run([] { getkey(); }), 0);

    test::headless asks("wait 5\nclose\nkey a\nwait 5\nclose\nkey b\n");
    std::string got;
    // The first close arrives as an extended key, which getkey hands over in two calls, a zero
    // byte and then the scan code; the third call gets "a". Once requests are off again the second
    // close ends the run inside the fourth call, so "b" is never added.
    EXPECT_EQ(asks.run([&got] {
        closerequests(true);
        got = getkey();
        got += getkey();
        got += getkey();
        closerequests(false); // the second close ends the run
        got += getkey();
    }),
              0);
    EXPECT_EQ(got, keys::extended(keys::scan::close_request) + "a");
}

TEST(Script, AStallIsTracedAfterThirtyQuietSeconds)
{
    test::headless machine;
    setgraphics();
    printtext("waiting");
    EXPECT_EQ(machine.run([] { getkey(); }), 3);
    const auto lines = machine.lines();
    // One line for the printed text and one for the stall.
    ASSERT_EQ(lines.size(), 2u);
    // Thirty seconds after the text was last presented, one frame after it was printed.
    EXPECT_EQ(lines[1], "{\"t\":30016,\"ev\":\"stall\"}");
}

TEST(Trace, StringsAreEscapedToStayValidJson)
{
    EXPECT_EQ(headless::json_quote("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(headless::json_quote(std::string("\0\x1f\x7f", 3)), "\"\\u0000\\u001f\\u007f\"");
    EXPECT_EQ(headless::json_quote("\xc9\xcd"), "\"\\u00c9\\u00cd\""); // box characters
    test::headless machine;
    printtext("\xb3x", false);
    EXPECT_EQ(machine.texts(), std::vector<std::string>{"\xb3x"});
}

TEST(Trace, TheSameScriptGivesTheSameTrace)
{
    const char* script = "wait 300\ntype 12,3\nkey enter\ntype 7\nwait 40\nkey enter\nwait 2000\nkey x\n";
    auto once = [&] {
        // A fixed start for the clock, since clockseconds() is printed and would otherwise be free
        // to differ between the two runs.
        test::headless machine(script, {.clock = 1000});
        machine.run([] {
            setgraphics();
            std::string item;
            inputline(item);
            printtext(item);
            tone(900, 3);
            printnum(static_cast<std::int32_t>(clockseconds()));
            getkey();
            getkey();
        });
        return machine.lines();
    };
    const auto first = once();
    // Two empty traces would be equal too, so the first must hold real content.
    EXPECT_GT(first.size(), 8u);
    EXPECT_EQ(first, once());
}

TEST(Trace, LongWaitsRunOnTheVirtualClock)
{
    test::headless machine("wait 3600000\nkey q\n");
    std::string k;
    machine.run([&] {
        setgraphics();
        k = getkey();
    });
    EXPECT_EQ(k, "q");
    // One hour is 3600000000 us, more than a signed 32-bit number holds, so the clock has to count
    // in 64 bits.
    EXPECT_GE(machine.nowus(), 3600000000LL);
}

TEST(Shot, DumpsPixelsAndColourTable)
{
    namespace fs = std::filesystem;
    const auto bin = fs::path(PIXOLA_BINARY_DIR) / "pixola-shot-test.bin";
    const auto png = fs::path(PIXOLA_BINARY_DIR) / "pixola-shot-test.png";
    test::headless machine("wait 10\nshot " + bin.string() + "\nshot " + png.string() + "\nend\n");
    machine.run([] {
        setgraphics();
        machine::framebuffer()[321] = 7;
        machine::dacwrite(7, 1, 2, 3);
        // Polling goes on so that time reaches 10 ms, when both shots are taken and "end" stops
        // the loop.
        for (;;) {
            readkey();
        }
    });
    std::ifstream in(bin, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    const std::string bytes = all.str();
    ASSERT_EQ(bytes.size(), 64768u);
    EXPECT_EQ(bytes[321], 7);
    // The colour table follows the 64000 pixels with 3 bytes a colour, so colour 7 starts at 64000
    // + 7 * 3. Its values are stored as they were given to dacwrite, not scaled up.
    EXPECT_EQ(bytes.substr(64000 + 21, 3), "\x01\x02\x03");
    std::ifstream pic(png, std::ios::binary);
    std::string head(8, '\0');
    pic.read(head.data(), 8);
    // The fixed eight bytes that open every PNG file.
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(machine.events("shot").size(), 2u);
    fs::remove(bin);
    fs::remove(png);
}

} // namespace
} // namespace pixola
