/*
 * Checks rotatepal and cyclepal by loading a table of 256 different colours, so that a table read
 * back tells which register each colour came from. rotatepal is checked by reading the table after
 * its steps. cyclepal returns only on a key or button, so the script takes shots while it runs,
 * and their tables are read from files afterwards. cycle does such a run, and turns reduces a shot
 * to a number of steps, which is compared with the 70 Hz display rate.
 */
#include "pixola/tools/paltools.h"

#include "pixola/core/gfxstate.h"
#include "pixola/devices/mouse.h"
#include "pixola/devices/palette.h"
#include "platform/services/runtime.h"
#include "tests/support/headless_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace pixola {
namespace {

namespace fs = std::filesystem;
using test::headless;

// A table in which every register differs from every other.
palstring distinct()
{
    // The first two bytes alone identify the register: 200 gives 8 and 3, and 3 * 64 + 8 is 200
    // again. The bytes stay within 0 to 63.
    palstring p(palbytes, '\0');
    for (int i = 0; i < 256; ++i) {
        p[3 * i] = static_cast<char>(i % 64);
        p[3 * i + 1] = static_cast<char>(i / 64);
        p[3 * i + 2] = static_cast<char>(63 - i % 64);
    }
    return p;
}

palstring table_now()
{
    palstring p(palbytes, '\0');
    getpal(p);
    return p;
}

// The register whose old colour register i shows now.
int source(const palstring& before, const palstring& after, int i)
{
    // The answer is unique only if the colours in before all differ, as in distinct. A colour
    // found nowhere gives -1.
    for (int j = 0; j < 256; ++j) {
        if (after.compare(3 * i, 3, before, 3 * j, 3) == 0) {
            return j;
        }
    }
    return -1;
}

TEST(Rotatepal, OneStepOfTheOrderedRange)
{
    struct row {
        i16 fgd, bkg;
        int lo, hi; // the range turned
    };
    // The order of the two colours does not matter. Equal ones take in the next register, so 7
    // turns 7 and 8, but 255 has none after it and turns the whole table.
    const row rows[] = {
        {10, 12, 10, 12},   {12, 10, 10, 12}, {7, 7, 7, 8},
        {255, 255, 0, 255}, {0, 255, 0, 255}, {254, 254, 254, 255},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.fgd << "/" << r.bkg);
        headless machine;
        machine.run([&] {
            setgraphics();
            const palstring before = distinct();
            setpal(before);
            setfgd(r.fgd);
            setbkg(r.bkg);
            rotatepal();
            const palstring after = table_now();
            for (int i = 0; i < 256; ++i) {
                // Colours move up one register and the top one wraps: with 10 to 12, register 10
                // shows the old 12, 11 the old 10 and 12 the old 11.
                const int expected = i < r.lo || i > r.hi ? i : i == r.lo ? r.hi : i - 1;
                ASSERT_EQ(source(before, after, i), expected) << "register " << i;
            }
            EXPECT_EQ(getfgd(), r.fgd);
            EXPECT_EQ(getbkg(), r.bkg);
        });
    }
}

TEST(Rotatepal, KeepsTurningAndTakesARetraceEach)
{
    headless machine;
    machine.run([&] {
        setgraphics();
        const palstring before = distinct();
        setpal(before);
        setfgd(10);
        setbkg(12);
        rotatepal();
        EXPECT_EQ(source(before, table_now(), 10), 12);
        const auto start = timermicros();
        rotatepal();
        rotatepal();
        EXPECT_EQ(table_now(), before) << "three turns of three registers";
        // A frame lasts about 14286 microseconds. The first wait may be cut short by where in the
        // frame it starts, so only one full frame is asked for.
        EXPECT_GE(timermicros() - start, 14000) << "two retraces of a 70 Hz display";
    });
}

// The colour tables a script's shots caught, in order.
std::vector<palstring> shot_tables(const std::vector<fs::path>& files)
{
    std::vector<palstring> out;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        // One byte more than a shot should hold, so that a file that is too long fails the size
        // check as well.
        std::string bytes(64000 + palbytes + 1, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        EXPECT_EQ(bytes.size(), 64000u + palbytes) << f;
        // The table is the end of the file. A file shorter than a table gives an empty string, as
        // the subtraction would wrap round.
        out.push_back(bytes.size() >= palbytes ? bytes.substr(bytes.size() - palbytes) : std::string{});
        fs::remove(f);
    }
    return out;
}

// Named after the running test too: the tests run side by side.
fs::path shot_file(const std::string& name)
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return fs::path(PIXOLA_BINARY_DIR) / ("paltools-" + std::string(test->name()) + "-" + name + ".bin");
}

// How many registers the whole table was turned by, or nothing.
std::optional<int> turns(const palstring& before, const palstring& after)
{
    // After one turn register 0 shows the old 255, so k is 256 - 255 = 1. A full round of 256
    // turns counts as 0.
    const int k = source(before, after, 0) < 0 ? -1 : (256 - source(before, after, 0)) % 256;
    for (int i = 0; i < 256 && k >= 0; ++i) {
        if (source(before, after, i) != (i - k + 256) % 256) {
            return std::nullopt;
        }
    }
    return k < 0 ? std::nullopt : std::optional<int>(k);
}

struct cycled {
    std::optional<int> status;
    std::vector<palstring> shots;
    palstring before, after;
    std::string key_after;
    std::int64_t ended_us = 0;
    i16 buttons_after = 0;
};

// Runs cyclepal on the distinct table; "SHOT" in the script takes a shot.
cycled cycle(i16 fgd, i16 bkg, std::string script)
{
    std::vector<fs::path> files;
    // The search is case-sensitive, so the lower-case command put in place of SHOT is not found
    // again.
    for (auto at = script.find("SHOT"); at != std::string::npos; at = script.find("SHOT")) {
        files.push_back(
            shot_file(std::to_string(fgd) + "-" + std::to_string(bkg) + "-" + std::to_string(files.size())));
        script.replace(at, 4, "shot " + files.back().string());
    }
    cycled c;
    {
        // The inner block ends the machine before the shot files are read.
        headless machine(script);
        c.status = machine.run([&] {
            setgraphics();
            c.before = distinct();
            setpal(c.before);
            setfgd(fgd);
            setbkg(bkg);
            cyclepal();
            c.ended_us = timermicros();
            c.after = table_now();
            c.key_after = readkey();
            i16 x = 0, y = 0;
            mousepos(c.buttons_after, x, y);
        });
    }
    c.shots = shot_tables(files);
    return c;
}

TEST(Cyclepal, OneTurnAFrameUntilAKeyThenTheTableAsItWas)
{
    const cycled c = cycle(0, 255, "wait 100\nSHOT\nwait 100\nSHOT\nwait 100\ntype ab\n");
    ASSERT_FALSE(c.status);
    ASSERT_EQ(c.shots.size(), 2u);
    const auto first = turns(c.before, c.shots[0]), second = turns(c.before, c.shots[1]);
    ASSERT_TRUE(first && second) << "each shot shows the whole table turned";
    // 70 frames a second: about 7 turns in each 100 ms, fewer in the first,
    // which the set-up's own retrace waits start.
    EXPECT_GE(*first, 4);
    EXPECT_LE(*first, 8);
    EXPECT_GE(*second - *first, 6);
    EXPECT_LE(*second - *first, 8);
    EXPECT_EQ(c.after, c.before);
    EXPECT_EQ(c.key_after, "b") << "the key that ended it is taken, the next one is left";
    EXPECT_GE(c.ended_us, 300000);
}

TEST(Cyclepal, WaitsForTheButtonsUpThenEndsOnANewPress)
{
    // The shot comes 200 ms after the start but 100 ms after the release: about 7 turns if the
    // held button delays the cycling, about 14 if not.
    const cycled c = cycle(0, 255, "buttons 1\nwait 100\nbuttons 0\nwait 100\nSHOT\nwait 50\nbuttons 2\n");
    ASSERT_FALSE(c.status);
    ASSERT_EQ(c.shots.size(), 1u);
    const auto k = turns(c.before, c.shots[0]);
    ASSERT_TRUE(k);
    EXPECT_GE(*k, 6) << "it turned after the release";
    EXPECT_LE(*k, 8) << "and not while the button was still down";
    EXPECT_GE(c.ended_us, 250000);
    EXPECT_EQ(c.after, c.before);
    EXPECT_EQ(c.buttons_after, 2) << "the button is not waited for at the end";
    EXPECT_EQ(c.key_after, "");
}

TEST(Cyclepal, RangeOfOneRegisterChangesNothing)
{
    for (const i16 reg : {i16{7}, i16{255}}) {
        // Unlike rotatepal, cyclepal does not take in the next register here, so even the shot in
        // mid-run shows the table unturned.
        const cycled c = cycle(reg, reg, "wait 100\nSHOT\nwait 10\nkey x\n");
        ASSERT_FALSE(c.status);
        ASSERT_EQ(c.shots.size(), 1u);
        EXPECT_EQ(c.shots[0], c.before) << reg;
        EXPECT_EQ(c.after, c.before) << reg;
    }
}

TEST(Cyclepal, NarrowRangeTurnsOnlyItsRegisters)
{
    const cycled c = cycle(12, 10, "wait 100\nSHOT\nwait 10\nkey x\n");
    ASSERT_EQ(c.shots.size(), 1u);
    for (int i = 0; i < 256; ++i) {
        const int from = source(c.before, c.shots[0], i);
        if (i < 10 || i > 12) {
            EXPECT_EQ(from, i);
        } else {
            // The exact number of turns depends on timing, so the colour need only come from
            // within the range; -1 fails too.
            EXPECT_TRUE(from >= 10 && from <= 12) << i;
        }
    }
    EXPECT_EQ(c.after, c.before);
}

} // namespace
} // namespace pixola
