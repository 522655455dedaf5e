#include "pixola/tools/imageedit.h"

#include "pixola/core/font.h"
#include "pixola/core/gfxstate.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"
#include "tests/support/headless_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pixola {
namespace {

using test::headless;
using block = std::vector<i16>;

constexpr int start_fgd = 37, start_bkg = 200;

// The result lies in 1 to 250, so a picture pixel is never the 0 of the ground or the 255 of a
// frame. Cell (2, 1) with salt 5 gives 1 + (6 + 7 + 5) % 250 = 19. Salts 1 and 77 differ in every
// pixel, which lets the undo test tell the image from its backup.
int colour(int u, int v, int salt) { return 1 + (u * 3 + v * 7 + salt) % 250; }

u8 byte_of(const block& b, std::size_t n)
{
    const auto word = static_cast<u16>(b[2 + n / 2]);
    return static_cast<u8>(n % 2 ? word >> 8 : word & 0xFF);
}

// A w x h picture of colour(u, v, salt), with spare elements after it.
block picture(int w, int h, int salt, std::size_t spare = 0)
{
    // The + 1 rounds an odd number of pixels up to a whole element, so a 1 x 1 picture takes 2 + 1
    // = 3 elements.
    block b(2 + (static_cast<std::size_t>(w) * h + 1) / 2 + spare, 0);
    // The first header element holds the width times eight, the second the plain height.
    b[0] = static_cast<i16>(8 * w);
    b[1] = static_cast<i16>(h);
    for (int v = 0; v < h; ++v) {
        for (int u = 0; u < w; ++u) {
            const auto n = static_cast<std::size_t>(w * v + u);
            auto word = static_cast<u16>(b[2 + n / 2]);
            const auto c = static_cast<u16>(colour(u, v, salt));
            word = n % 2 ? static_cast<u16>(word | c << 8) : static_cast<u16>(word | c);
            b[2 + n / 2] = static_cast<i16>(word);
        }
    }
    return b;
}

struct edited {
    std::optional<int> status;
    i16 accepted = 99;
    block image;
    std::vector<u8> screen;
    std::vector<std::string> texts;
    int low_tones = 0, beeps = 0;
    i16 fgd = -1, bkg = -1, wmode = -1;
    std::array<i16, 3> font{}; // font and magnifications after

    // There is no range check: x must lie in 0 to 319 and y in 0 to 199.
    int at(int x, int y) const { return screen[static_cast<std::size_t>(320 * y + x)]; }
};

// Runs the editor on image (of which it sees the first `seen` elements) with
// the mouse scripted; the caller's write mode is wmode, its font 4 at 2 x 3.
edited edit(block image, const block& backup, const std::string& script, std::size_t seen = SIZE_MAX,
            std::size_t backupseen = SIZE_MAX, i16 wmode = 1)
{
    edited e;
    headless machine("wait 100\n" + script);
    e.status = machine.run([&] {
        resetgfxstate();
        setgraphics();
        setfgd(start_fgd);
        setbkg(start_bkg);
        setwmode(wmode);
        setfont(4, 2, 3);
        editimage(e.accepted, std::span<i16>(image).first(std::min(seen, image.size())),
                  std::span<const i16>(backup).first(std::min(backupseen, backup.size())));
        e.fgd = getfgd();
        e.bkg = getbkg();
        e.wmode = getwmode();
        getfont(e.font[0], e.font[1], e.font[2]);
    });
    e.image = image;
    e.screen.assign(machine::framebuffer(), machine::framebuffer() + machine::framebytes);
    e.texts = machine.texts();
    for (const auto& t : machine.events("tone")) {
        e.low_tones += t.find("\"hz\":50,") != std::string::npos ? 1 : 0;
    }
    e.beeps = static_cast<int>(machine.events("beep").size());
    return e;
}

std::string click(int x, int y, int buttons = 1)
{
    return "mouse " + std::to_string(x) + " " + std::to_string(y) + "\nbuttons " + std::to_string(buttons) +
           "\nwait 30\nbuttons 0\nwait 30\n";
}

// The screen point of colour cell k of the editor's palette.
std::string pick(int k, int buttons) { return click(272 + 6 * (k % 8) + 2, 102 + 3 * (k / 8) + 1, buttons); }

const std::string grid_click = click(300, 3);
const std::string undo_click = click(300, 12);

// What the editor should show for one image size. In the layouts used here a cell is 256 / w wide
// and 192 / h high, rounded down: 20 x 10 gives 12 x 19. A single preview is centred on column
// 288, so ax is 288 - w / 2, while the tiled ones start at 264.
struct layout {
    int w, h, cw, ch, ax;
    bool tiled, grid;
    const char* size;

    // A click that ends the editing: the preview's last pixel on the screen.
    std::string accept(int buttons = 1) const
    {
        // The clamp matters for large images: at 256 x 192 the last pixel would be (415, 215), so
        // the click goes to (319, 199), which still lies on the preview. The first column and row
        // would not do, as they do not count as preview.
        return click(std::min(ax + w - 1, 319), std::min(24 + h - 1, 199), buttons);
    }
    // Whether a single preview covers screen pixel (x, y).
    bool covered(int x, int y) const { return !tiled && x >= ax && x < ax + w && y >= 24 && y < 24 + h; }
};

const layout layouts[] = {
    {8, 8, 32, 24, 264, true, true, " 8 x  8"},         {16, 16, 16, 12, 264, true, true, "16 x 16"},
    {32, 16, 8, 12, 272, false, false, "32 x 16"},      {48, 48, 5, 4, 264, false, false, "48 x 48"},
    {256, 192, 1, 1, 160, false, false, "%256 x %192"}, {20, 10, 12, 19, 278, false, true, "20 x 10"},
};

void expect_layout(const edited& e, const layout& l, int salt)
{
    for (int v = 0; v < l.h; ++v) {
        for (int u = 0; u < l.w; ++u) {
            const int c = colour(u, v, salt), x = l.cw * u, y = l.ch * v;
            if (l.covered(x, y)) {
                continue;
            }
            // The top-left pixel is on the grid only in a cell one pixel wide or high.
            const int flips = l.grid ? (l.cw == 1) + (l.ch == 1) : 0;
            ASSERT_EQ(e.at(x, y), flips == 1 ? c ^ 255 : c) << "cell " << u << "," << v;
            if (l.cw >= 2 && l.ch >= 2) {
                const int edge = l.grid ? c ^ 255 : c;
                ASSERT_EQ(e.at(x, y + l.ch - 1), edge) << "bottom row of cell " << u << "," << v;
                ASSERT_EQ(e.at(x + l.cw - 1, y), edge) << "right column of cell " << u << "," << v;
                ASSERT_EQ(e.at(x + l.cw - 1, y + l.ch - 1), c) << "corner of cell " << u << "," << v;
            }
        }
    }
    const int right = l.cw * l.w, bottom = l.ch * l.h;
    for (const auto& [x, y] : {std::pair{right, 0},
                               {right + 1, 0},
                               {right, bottom},
                               {right + 1, bottom + 1},
                               {0, bottom},
                               {0, bottom + 1}}) {
        if (!l.covered(x, y)) {
            EXPECT_EQ(e.at(x, y), 255) << "border at " << x << "," << y;
        }
    }
    const int step = l.w == 8 ? 8 : 16, copies = l.tiled ? (l.w == 8 ? 6 : 3) : 1;
    for (int i = 0; i < copies; ++i) {
        for (int j = 0; j < copies; ++j) {
            for (int v = 0; v < l.h; ++v) {
                for (int u = 0; u < l.w; ++u) {
                    const int x = l.ax + step * i + u, y = 24 + step * j + v;
                    if (x < 320 && y < 200) {
                        ASSERT_EQ(e.at(x, y), colour(u, v, salt)) << "preview at " << x << "," << y;
                    }
                }
            }
        }
    }
    if (!l.covered(272, 102)) {
        for (int k = 0; k < 256; ++k) {
            const int x = 272 + 6 * (k % 8), y = 102 + 3 * (k / 8);
            ASSERT_EQ(e.at(x, y), k);
            ASSERT_EQ(e.at(x + 5, y + 2), k);
        }
        for (int x = 264; x < 320; ++x) {
            EXPECT_EQ(e.at(x, 198), 0) << "the row below the cells and bars, x " << x;
        }
        EXPECT_EQ(e.at(265, 102), start_fgd);
        EXPECT_EQ(e.at(269, 148), start_fgd);
        EXPECT_EQ(e.at(267, 149), 0);
        EXPECT_EQ(e.at(265, 150), start_bkg);
        EXPECT_EQ(e.at(269, 197), start_bkg);
        EXPECT_EQ(e.at(264, 120), 0);
        EXPECT_EQ(e.at(270, 120), 0);
    }
}

TEST(Editimage, LayoutOfEverySize)
{
    for (const layout& l : layouts) {
        SCOPED_TRACE(l.size);
        const block image = picture(l.w, l.h, 5);
        const edited e = edit(image, image, l.accept());
        ASSERT_FALSE(e.status);
        EXPECT_EQ(e.accepted, -1);
        EXPECT_EQ(e.image, image);
        expect_layout(e, l, 5);
        if (l.ax - 1 > l.cw * l.w + 1) { // not drawn over by the cells
            EXPECT_EQ(e.at(l.ax - 1, 23), 255) << "the preview's frame";
        }
        EXPECT_EQ(e.texts, (std::vector<std::string>{"GRID", "UNDO", l.size}));
        EXPECT_EQ(e.low_tones, 0);
        EXPECT_EQ(e.beeps, 0);
        EXPECT_EQ(e.fgd, start_fgd);
        EXPECT_EQ(e.bkg, start_bkg);
        EXPECT_EQ(e.wmode, 1) << "the caller's write mode comes back";
    }
}

TEST(Editimage, AcceptAndRejectInsideThePreviewOnly)
{
    const layout& l = layouts[1]; // 16 x 16, at (264, 24)
    const block image = picture(16, 16, 0);
    struct row {
        std::string script;
        i16 accepted;
        int low_tones;
    };
    const row rows[] = {
        {click(265, 25, 1), -1, 0},
        {click(279, 39, 2), 0, 0},
        // The first column and row are not the preview: a tone, then on.
        {click(264, 30, 2) + click(270, 24, 2) + click(270, 30, 1), -1, 2},
        // The black row below the colour cells, and UNDO with the right button.
        {click(280, 198) + click(300, 12, 2) + l.accept(2), 0, 2},
        {click(257, 50) + click(263, 23) + l.accept(1), -1, 2},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.script);
        const edited e = edit(image, image, r.script);
        ASSERT_FALSE(e.status);
        EXPECT_EQ(e.accepted, r.accepted);
        // A press held over several readings may sound more than once.
        EXPECT_GE(e.low_tones, r.low_tones);
        EXPECT_LE(e.low_tones, 2 * r.low_tones);
        expect_layout(e, l, 0);
    }
}

TEST(Editimage, BothButtonsPaintWithTheColoursPicked)
{
    const layout& l = layouts[0]; // 8 x 8, cells 32 x 24, grid on
    const block image = picture(8, 8, 9);
    // The right button paints in the background colour, the left in the
    // foreground; a drag paints every cell it reads.
    std::string script = click(227, 171, 2) + pick(90, 1) + pick(3, 2) + click(5, 5, 1);
    script +=
        "mouse 10 60\nbuttons 1\nwait 30\nmouse 40 60\nwait 30\nmouse 70 60\nwait 30\nbuttons 0\nwait 30\n";
    const edited e = edit(image, image, script + l.accept());
    ASSERT_FALSE(e.status);
    block expected = image;
    struct painted {
        int u, v, c;
    };
    const painted cells[] = {{7, 7, start_bkg}, {0, 0, 90}, {0, 2, 90}, {1, 2, 90}, {2, 2, 90}};
    for (const painted& p : cells) {
        const auto n = static_cast<std::size_t>(8 * p.v + p.u);
        auto word = static_cast<u16>(expected[2 + n / 2]);
        word = n % 2 ? static_cast<u16>((word & 0xFF) | p.c << 8) : static_cast<u16>((word & 0xFF00) | p.c);
        expected[2 + n / 2] = static_cast<i16>(word);
    }
    EXPECT_EQ(e.image, expected);
    for (const painted& p : cells) {
        SCOPED_TRACE(testing::Message() << "cell " << p.u << "," << p.v);
        const int x = 32 * p.u, y = 24 * p.v;
        EXPECT_EQ(e.at(x + 10, y + 10), p.c);
        EXPECT_EQ(e.at(x, y + 23), p.c ^ 255);
        EXPECT_EQ(e.at(x + 30, y + 23), p.c ^ 255);
        EXPECT_EQ(e.at(x + 31, y), p.c ^ 255);
        EXPECT_EQ(e.at(x + 31, y + 22), p.c ^ 255);
        EXPECT_EQ(e.at(x + 31, y + 23), p.c);
        for (int i = 0; i < 6; ++i) {
            for (int j = 0; j < 6; ++j) {
                EXPECT_EQ(e.at(264 + 8 * i + p.u, 24 + 8 * j + p.v), p.c);
            }
        }
    }
    EXPECT_EQ(e.at(3 * 32 + 5, 2 * 24 + 5), colour(3, 2, 9)) << "the drag stopped short of cell 3";
    EXPECT_EQ(e.at(265, 102), 90);
    EXPECT_EQ(e.at(265, 150), 3);
    EXPECT_EQ(e.fgd, 90) << "the colours picked stay the library's";
    EXPECT_EQ(e.bkg, 3);
    EXPECT_EQ(e.wmode, 1);
}

TEST(Editimage, PaletteCellsToTheirEdges)
{
    struct row {
        int x, y, buttons;
        i16 fgd, bkg;
        int low_tones;
    };
    const row rows[] = {
        {319, 197, 1, 255, start_bkg, 0},       {272, 102, 2, start_fgd, 0, 0},
        {277, 104, 1, 0, start_bkg, 0},         {278, 105, 1, 9, start_bkg, 0},
        {271, 150, 1, start_fgd, start_bkg, 1}, {300, 198, 2, start_fgd, start_bkg, 1},
        {300, 101, 1, start_fgd, start_bkg, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << "," << r.y);
        const block image = picture(16, 16, 0);
        const edited e = edit(image, image, click(r.x, r.y, r.buttons) + layouts[1].accept());
        ASSERT_FALSE(e.status);
        EXPECT_EQ(e.fgd, r.fgd);
        EXPECT_EQ(e.bkg, r.bkg);
        EXPECT_EQ(e.at(267, 120), r.fgd) << "the bars show the colours";
        EXPECT_EQ(e.at(267, 170), r.bkg);
        EXPECT_GE(e.low_tones, r.low_tones);
        EXPECT_LE(e.low_tones, 2 * r.low_tones);
    }
}

TEST(Editimage, GridTwiceLeavesTheScreenAsItWas)
{
    const layout narrow{100, 180, 2, 1, 238, false, false, "100 x180"};
    for (const layout& l : {layouts[1], layouts[3], narrow}) {
        SCOPED_TRACE(l.size);
        const block image = picture(l.w, l.h, 2);
        const edited plain = edit(image, image, l.accept());
        const edited twice = edit(image, image, grid_click + click(300, 3, 2) + l.accept());
        ASSERT_FALSE(twice.status);
        EXPECT_EQ(twice.screen, plain.screen);
        const edited once = edit(image, image, grid_click + l.accept());
        layout turned = l;
        turned.grid = !l.grid;
        expect_layout(once, turned, 2);
        // Painting cell (0, 2) with the grid turned on draws the cell's own
        // stretch of it, and nothing of the cell above, even one pixel high.
        const edited painted = edit(image, image, grid_click + click(0, 2 * l.ch) + l.accept());
        EXPECT_EQ(painted.at(0, 3 * l.ch - 1), l.grid ? start_fgd : start_fgd ^ 255);
        EXPECT_EQ(painted.at(l.cw - 1, 3 * l.ch - 1), start_fgd);
        EXPECT_EQ(painted.at(l.cw - 1, 2 * l.ch - 1), colour(0, 1, 2));
    }
}

TEST(Editimage, UndoBringsTheBackupBackByteForByte)
{
    for (const layout& l :
         {layouts[0], layouts[3], layouts[4], layout{100, 180, 2, 1, 238, false, false, ""}}) {
        SCOPED_TRACE(l.w);
        const block image = picture(l.w, l.h, 1), backup = picture(l.w, l.h, 77);
        const std::string paint = click(0, 0, 1) + click(l.cw * (l.w - 1), l.ch * (l.h - 1), 2);
        const edited e = edit(image, backup, paint + undo_click + l.accept());
        ASSERT_FALSE(e.status);
        EXPECT_EQ(e.image, backup);
        layout after = l;
        after.grid = true; // UNDO always turns it on
        if (l.cw >= 2 && l.ch >= 2) {
            expect_layout(e, after, 77);
        }
        for (int v = 0; v < l.h; ++v) {
            for (int u = 0; u < l.w; ++u) {
                if (l.ax + u < 320 && 24 + v < 200) {
                    ASSERT_EQ(e.at(l.ax + u, 24 + v), colour(u, v, 77)) << "preview " << u << "," << v;
                }
            }
        }
        // A right click on UNDO undoes nothing.
        const edited kept = edit(image, backup, paint + click(300, 12, 2) + l.accept());
        EXPECT_EQ(byte_of(kept.image, 0), start_fgd);
        EXPECT_GE(kept.low_tones, 1);
    }
}

// UNDO is done again at every reading while the left button stays down
// (nothing waits for its release): held, it leaves the screen a single
// click leaves, and a drag that starts on it goes on to paint.
TEST(Editimage, UndoRepeatsWhileHeldAndADragFromItPaints)
{
    for (const layout& l : {layouts[0], layouts[3], layout{100, 180, 2, 1, 238, false, false, ""}}) {
        SCOPED_TRACE(l.w);
        const block image = picture(l.w, l.h, 1), backup = picture(l.w, l.h, 77);
        const std::string paint = click(0, 0, 1) + click(l.cw * (l.w - 1), l.ch * (l.h - 1), 2);
        const edited once = edit(image, backup, paint + undo_click + l.accept());
        // Held; and done again after painting or the grid changed what the
        // first one drew.
        const std::string hold = "mouse 300 12\nbuttons 1\nwait 500\nbuttons 0\nwait 30\n";
        for (const std::string& then :
             {hold, undo_click + click(0, 0, 2) + hold, undo_click + grid_click + undo_click}) {
            const edited again = edit(image, backup, paint + then + l.accept());
            ASSERT_FALSE(again.status);
            EXPECT_EQ(again.image, backup);
            EXPECT_TRUE(again.screen == once.screen) << then;
        }

        // Down on UNDO, then into cell (2, 1) and up there.
        const int x = 2 * l.cw, y = l.ch;
        const edited dragged =
            edit(image, backup,
                 paint + "mouse 300 12\nbuttons 1\nwait 30\nmouse " + std::to_string(x) + " " +
                     std::to_string(y) + "\nwait 30\nbuttons 0\nwait 30\n" + l.accept());
        block expected = backup;
        const auto n = static_cast<std::size_t>(2 + l.w);
        auto word = static_cast<u16>(expected[2 + n / 2]);
        word = n % 2 ? static_cast<u16>((word & 0xFF) | start_fgd << 8)
                     : static_cast<u16>((word & 0xFF00) | start_fgd);
        expected[2 + n / 2] = static_cast<i16>(word);
        EXPECT_EQ(dragged.image, expected);
        const int flips = (l.cw == 1) + (l.ch == 1); // the grid is on after UNDO
        EXPECT_EQ(dragged.at(x, y), flips == 1 ? start_fgd ^ 255 : start_fgd);
    }
    // A tall picture's preview runs over the colour bars, which a colour
    // picked draws again over it; the next UNDO draws the preview back.
    const layout tall{48, 100, 5, 1, 264, false, false, ""};
    const block picture48 = picture(48, 100, 1), backup48 = picture(48, 100, 77);
    const edited repicked =
        edit(picture48, backup48, click(0, 0) + undo_click + pick(39, 1) + undo_click + tall.accept());
    const edited picked = edit(picture48, backup48, click(0, 0) + pick(39, 1) + undo_click + tall.accept());
    EXPECT_EQ(picked.at(266, 110), colour(2, 86, 77)) << "the preview over the bar";
    EXPECT_TRUE(repicked.screen == picked.screen);

    // Each repeat draws the preview again, so a size without a tiling beeps
    // on and on while UNDO is held (and once for the screen's set-up).
    const block image = picture(12, 12, 3);
    const edited clicked = edit(image, image, undo_click + click(265, 25));
    const edited held =
        edit(image, image, "mouse 300 12\nbuttons 1\nwait 1000\nbuttons 0\nwait 30\n" + click(265, 25));
    EXPECT_EQ(clicked.beeps, 2);
    EXPECT_GE(held.beeps, 5);
}

// Whatever write mode the caller drew in, the editor draws the same screen
// and puts the mode back; the font is not the editor's to change.
TEST(Editimage, TheCallersWriteModeAndFontMakeNoDifference)
{
    const layout& l = layouts[0];
    const block image = picture(8, 8, 1), backup = picture(8, 8, 77);
    const std::string script =
        click(0, 0, 1) + grid_click + click(40, 30, 2) + undo_click + click(70, 60) + l.accept();
    const edited plain = edit(image, backup, script, SIZE_MAX, SIZE_MAX, 0);
    for (i16 mode = 0; mode <= 7; ++mode) {
        SCOPED_TRACE(mode);
        const edited e = edit(image, backup, script, SIZE_MAX, SIZE_MAX, mode);
        ASSERT_FALSE(e.status);
        EXPECT_TRUE(e.screen == plain.screen);
        EXPECT_EQ(e.image, plain.image);
        EXPECT_EQ(e.wmode, mode);
        EXPECT_EQ(e.font, (std::array<i16, 3>{4, 2, 3}));
    }
}

TEST(Editimage, PaintingStaysInsideTheImageAndTheScreen)
{
    // Only the first row of the 16 x 16 picture is held by the storage seen.
    block image = picture(16, 16, 4, 4);
    const block whole = image;
    const block backup = picture(16, 16, 50);
    const std::string paint = click(5 * 16 + 3, 5 * 12 + 3) + click(3 * 16 + 3, 3);
    const edited e = edit(image, backup, paint + layouts[1].accept(), 10);
    ASSERT_FALSE(e.status);
    EXPECT_EQ(byte_of(e.image, 3), start_fgd);
    EXPECT_TRUE(std::equal(e.image.begin() + 10, e.image.end(), whole.begin() + 10))
        << "nothing past the storage";
    // UNDO from a backup of four pixels: the rest of the row comes back as 0.
    const edited u = edit(image, backup, paint + undo_click + layouts[1].accept(), 10, 4);
    for (std::size_t n = 0; n < 16; ++n) {
        EXPECT_EQ(byte_of(u.image, n), n < 4 ? byte_of(backup, n) : 0) << n;
    }
    EXPECT_TRUE(std::equal(u.image.begin() + 10, u.image.end(), whole.begin() + 10));

    // The largest picture's preview runs off the screen: a pixel painted
    // there is not moved onto the screen's last row or column.
    const block big = picture(256, 192, 8);
    const edited b = edit(big, big, click(200, 190) + click(300, 100));
    EXPECT_EQ(byte_of(b.image, 256 * 190 + 200), start_fgd);
    EXPECT_EQ(b.at(319, 199), colour(159, 175, 8));
    EXPECT_EQ(b.at(200, 190), start_fgd);
}

TEST(Editimage, SizesWithoutATiling)
{
    struct row {
        int w, h;
        std::string accept;
    };
    // Square, at most 16 pixels, neither 8 nor 16 wide: no preview, a beep.
    for (const row& r : {row{12, 12, click(265, 25)}, row{1, 1, click(264, 24)}, row{2, 2, click(265, 25)}}) {
        SCOPED_TRACE(r.w);
        const block image = picture(r.w, r.h, 3);
        const edited e = edit(image, image, click(0, 0) + r.accept);
        ASSERT_FALSE(e.status);
        EXPECT_EQ(e.accepted, -1);
        EXPECT_EQ(e.beeps, 1);
        EXPECT_EQ(byte_of(e.image, 0), start_fgd) << "painting still works";
        EXPECT_EQ(e.at(264, 24), 0);
        EXPECT_EQ(e.at(263, 23), 255);
    }
}

TEST(Editimage, SizeOutsideItsRangeOnlyBeeps)
{
    for (const auto& [w, h] : {std::pair{0, 8}, {257, 8}, {8, 0}, {8, 193}, {-1, 8}, {8, -1}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        block image(40, 0);
        image[0] = static_cast<i16>(8 * w);
        image[1] = static_cast<i16>(h);
        // The empty script holds no click, so the editor has to return by itself. The screen must
        // stay black, which means nothing is drawn before the size is checked.
        const edited e = edit(image, image, "");
        ASSERT_FALSE(e.status);
        EXPECT_EQ(e.accepted, 0);
        EXPECT_EQ(e.beeps, 1);
        EXPECT_EQ(std::count(e.screen.begin(), e.screen.end(), 0), machine::framebytes);
    }
    // The braces make a block of one element with the value 64, so a width of 8 and no height at
    // all; the backup is empty too.
    const edited e = edit(block{64}, block{}, "");
    EXPECT_EQ(e.accepted, 0);
}

TEST(Editimage, WithoutAMouseDriverReturnsAtOnce)
{
    headless machine("", {.mouse = false});
    block image = picture(8, 8, 1);
    const block before = image;
    i16 accepted = 99;
    const auto status = machine.run([&] {
        setgraphics();
        std::fill_n(machine::framebuffer(), machine::framebytes, 7);
        editimage(accepted, image, before);
        EXPECT_EQ(std::count(machine::framebuffer(), machine::framebuffer() + machine::framebytes, 7),
                  machine::framebytes);
    });
    EXPECT_FALSE(status);
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(image, before);
}

TEST(Palbox, EditorBoxAndItsDrawing)
{
    headless machine;
    machine.run([] {
        resetgfxstate();
        setgraphics();
        palbox b = editorbox();
        EXPECT_EQ((std::vector<i16>{b.x0, b.x1, b.y0, b.y1, b.cols, b.cellh, b.rows, b.cellw}),
                  (std::vector<i16>{272, 320, 102, 198, 8, 3, 32, 6}));
        // A ground of 9 shows which pixels drawpalette leaves alone.
        std::fill_n(machine::framebuffer(), machine::framebytes, 9);
        drawpalette(b);
        EXPECT_EQ(b.x1, 319) << "the clamped corner is stored back";
        const auto* fb = machine::framebuffer();
        EXPECT_EQ(fb[320 * 101 + 300], 9);
        EXPECT_EQ(fb[320 * 198 + 272], 0);
        EXPECT_EQ(fb[320 * 197 + 319], 255);
        EXPECT_EQ(fb[320 * 102 + 271], 9);
        // A box with no cell size is only its black ground.
        palbox flat{10, 20, 10, 20, 2, 0, 2, 0};
        drawpalette(flat);
        EXPECT_EQ(fb[320 * 15 + 15], 0);
        setwmode(2);
        showcolours(b, 5, 6);
        // The bars are written plainly although the caller's mode is OR: over the ground of 9, OR
        // would give 9 | 5 = 13 and 9 | 6 = 15 instead of 5 and 6.
        EXPECT_EQ(getwmode(), 2);
        EXPECT_EQ(fb[320 * 102 + 264], 0);
        EXPECT_EQ(fb[320 * 110 + 267], 5);
        EXPECT_EQ(fb[320 * 160 + 267], 6);
    });
}

} // namespace
} // namespace pixola
