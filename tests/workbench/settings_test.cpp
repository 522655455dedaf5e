#include "apps/workbench/commands.h"
#include "apps/workbench/files.h"
#include "apps/workbench/settings.h"

#include <gtest/gtest.h>

#include <cctype>

#include <cstring>
#include <set>

namespace {

using workbench::fillkind;

TEST(WorkbenchSettings, EachFillKindIsItsFillRecord)
{
    const struct {
        fillkind kind;
        int mode, gradient;
    } cases[] = {
        {fillkind::flat, 0, 0},        {fillkind::mono, 1, 0},      {fillkind::colour, 2, 0},
        {fillkind::tile, 3, 0},        {fillkind::vertical, -1, 0}, {fillkind::radial, -1, 1},
        {fillkind::horizontal, -1, 2},
    };
    workbench::settings s;
    s.dither = true;
    s.reverse = true;
    for (const auto& c : cases) {
        s.fill = c.kind;
        const auto ff = s.fillrecord();
        EXPECT_EQ(ff.mode, c.mode) << workbench::fillname(c.kind);
        EXPECT_EQ(ff.gradient, c.gradient) << workbench::fillname(c.kind);
        EXPECT_EQ(ff.dither, -1);
        EXPECT_EQ(ff.reverse, -1);
    }
}

TEST(WorkbenchSettings, CyclesComeRoundToTheStart)
{
    workbench::settings s;
    const auto start = s;
    for (int i = 0; i < 7; ++i) {
        s.nextfill();
    }
    for (int i = 0; i < 3; ++i) {
        s.nextstyle();
    }
    for (int i = 0; i < 8; ++i) {
        s.nextwmode();
        s.nextpattern();
    }
    for (int i = 0; i < 5; ++i) {
        s.nextbrush();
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
        EXPECT_EQ(workbench::commandforkey(c.key), &c);
        EXPECT_LE(std::strlen(c.help), 14u) << c.help; // the help screen's two columns
        if (workbench::istool(c.what) && c.letter != 0) {
            EXPECT_TRUE(letters.insert(c.letter).second) << c.help;
        } else if (workbench::istool(c.what)) { // a tool off the bar is a Shift variant of one on it
            EXPECT_TRUE(c.key.size() == 1 && std::isupper(static_cast<unsigned char>(c.key[0]))) << c.help;
        }
    }
    EXPECT_LE(letters.size(), 19u);                    // the bar's menu ends at column 19
    ASSERT_NE(workbench::commandforkey("R"), nullptr); // a capital without a command of its own
    EXPECT_EQ(workbench::commandforkey("R")->what, workbench::act::roundbox);
    EXPECT_EQ(workbench::commandforkey("8"), nullptr);
}

TEST(WorkbenchFiles, ExtensionsReplaced)
{
    EXPECT_EQ(workbench::withextension("pic.pcx", ".png"), "pic.png");
    EXPECT_EQ(workbench::withextension("dir.v2/pic", ".png"), "dir.v2/pic.png");
    EXPECT_EQ(workbench::withextension("a.b.pcx", ".png"), "a.b.png");
}

} // namespace
