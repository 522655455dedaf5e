/*
 * Checks four things the paint program relies on: the fill record made from each fill kind, the
 * length of each settings cycle, the command table with its key lookup, and the swapping of file
 * extensions. The cases share no fixture and can run in any order. Expected values and loop counts
 * are written out by hand, so adding a fill, style or brush to a cycle means changing the counts
 * here as well.
 */
#include "apps/workbench/commands.h"
#include "apps/workbench/files.h"
#include "apps/workbench/settings.h"

#include <gtest/gtest.h>

#include <cctype>

#include <cstring>
#include <set>

namespace {

using workbench::fill_kind;

TEST(WorkbenchSettings, EachFillKindIsItsFillRecord)
{
    const struct {
        fill_kind kind;
        int mode, gradient;
    } cases[] = {
        {fill_kind::flat, 0, 0},        {fill_kind::mono, 1, 0},      {fill_kind::colour, 2, 0},
        {fill_kind::tile, 3, 0},        {fill_kind::vertical, -1, 0}, {fill_kind::radial, -1, 1},
        {fill_kind::horizontal, -1, 2},
    };
    workbench::settings s;
    // Both flags are switched on so that the -1 expected below shows they do not reach the record
    // for any fill kind.
    s.dither = true;
    s.reverse = true;
    for (const auto& c : cases) {
        s.fill = c.kind;
        const auto ff = s.fill_record();
        EXPECT_EQ(ff.mode, c.mode) << workbench::fill_name(c.kind);
        EXPECT_EQ(ff.gradient, c.gradient) << workbench::fill_name(c.kind);
        EXPECT_EQ(ff.dither, -1);
        EXPECT_EQ(ff.reverse, -1);
    }
}

TEST(WorkbenchSettings, CyclesComeRoundToTheStart)
{
    workbench::settings s;
    const auto start = s;
    for (int i = 0; i < 7; ++i) {
        s.next_fill();
    }
    for (int i = 0; i < 3; ++i) {
        s.next_style();
    }
    for (int i = 0; i < 8; ++i) {
        s.next_wmode();
        s.next_pattern();
    }
    for (int i = 0; i < 5; ++i) {
        s.next_brush();
    }
    EXPECT_EQ(s.fill, start.fill);
    EXPECT_EQ(s.style, start.style);
    EXPECT_EQ(s.wmode, start.wmode);
    EXPECT_EQ(s.pattern, start.pattern);
    EXPECT_EQ(s.brush, start.brush);
}

TEST(WorkbenchCommands, EveryKeyRunsOneCommandAndEveryToolIsOnTheBar)
{
    std::set<std::string> keys;
    std::set<char> letters;
    for (const auto& c : workbench::commands()) {
        EXPECT_TRUE(keys.insert(c.key).second) << c.keyname << " is bound twice";
        // This compares addresses, so the lookup must return a pointer into the table itself, not
        // to a copy.
        EXPECT_EQ(workbench::command_for_key(c.key), &c);
        EXPECT_LE(std::strlen(c.help), 14u) << c.help; // the help screen's two columns
        if (workbench::is_tool(c.what) && c.letter != 0) {
            EXPECT_TRUE(letters.insert(c.letter).second) << c.help;
        } else if (workbench::is_tool(c.what)) { // a tool off the bar is a Shift variant of one on it
            EXPECT_TRUE(c.key.size() == 1 && std::isupper(static_cast<unsigned char>(c.key[0]))) << c.help;
        }
    }
    EXPECT_LE(letters.size(), 19u);                      // the bar's menu ends at column 19
    // ASSERT ends the test on null, because the next line dereferences the result.
    ASSERT_NE(workbench::command_for_key("R"), nullptr); // a capital without a command of its own
    EXPECT_EQ(workbench::command_for_key("R")->what, workbench::act::round_box);
    EXPECT_EQ(workbench::command_for_key("8"), nullptr);
}

TEST(WorkbenchFiles, ExtensionsReplaced)
{
    EXPECT_EQ(workbench::with_extension("pic.pcx", ".png"), "pic.png");
    // The dot in dir.v2 belongs to the folder, so pic counts as having no extension and .png is
    // appended.
    EXPECT_EQ(workbench::with_extension("dir.v2/pic", ".png"), "dir.v2/pic.png");
    EXPECT_EQ(workbench::with_extension("a.b.pcx", ".png"), "a.b.png");
}

} // namespace
