// Filled rectangles and flat span lists in write mode 0 store whole rows as
// one block; each must paint what drawing its rows one by one paints.
#include "pixola/core/gfxstate.h"
#include "pixola/core/pixels.h"
#include "pixola/routines/fillspans.h"
#include "pixola/routines/rectangle.h"
#include "tests/support/screen_fixture.h"

#include <random>
#include <vector>

namespace pixola::test {
namespace {

struct window {
    i16 x0, y0, x1, y1;
};
constexpr window full_window{0, 0, 319, 199};

class rowfilltest : public screen_test {
protected:
    // A screen of noise, so that every stored byte shows.
    static void noise()
    {
        std::mt19937 rng(7);
        for (int k = 0; k < machine::framebytes; ++k) {
            fb()[k] = static_cast<u8>(rng());
        }
    }
    static void clip(const window& w)
    {
        gfxstate.clipx0 = w.x0, gfxstate.clipy0 = w.y0, gfxstate.clipx1 = w.x1, gfxstate.clipy1 = w.y1;
    }
    // The list drawn a row at a time through drawline, in the given mode.
    static std::vector<u8> row_by_row(const spanlist& list, i16 mode, i16 colour)
    {
        noise();
        setwmode(mode);
        for (const span& s : list) {
            drawline(s.x0, s.y, s.x1, s.y, colour);
        }
        setwmode(0);
        return snapshot();
    }
};

spanlist rows_of(int x0, int y0, int x1, int y1)
{
    spanlist list;
    for (int y = y0; y <= y1; ++y) {
        list.push_back({static_cast<i16>(y), static_cast<i16>(x0), static_cast<i16>(x1)});
    }
    return list;
}

// Rectangles that cover whole rows and ones that just miss, in modes with
// and without a pattern, inside clip windows as wide as the screen and
// narrower.
TEST_F(rowfilltest, FilledRectangleMatchesItsRows)
{
    struct row {
        const char* name;
        int x0, y0, x1, y1;
        i16 mode;
        window clipped;
    };
    const row rows[] = {
        {"the screen", 0, 0, 319, 199, 0, full_window},
        {"whole rows in the middle", 0, 50, 319, 60, 0, full_window},
        {"one whole row", 0, 199, 319, 199, 0, full_window},
        {"corners off the screen", -500, -20, 900, 300, 0, full_window},
        {"one pixel narrower on the right", 0, 0, 318, 199, 0, full_window},
        {"one pixel narrower on the left", 1, 0, 319, 199, 0, full_window},
        {"whole rows in mode 3", 0, 0, 319, 199, 3, full_window},
        {"whole rows in mode 7, keyed on colour 4", 0, 10, 319, 20, 7, full_window},
        {"whole rows in mode 8", 0, 10, 319, 20, 8, full_window},
        {"whole rows in mode 27", 0, 10, 319, 20, 27, full_window},
        {"mode 3 rows above and below the clip window", 0, 0, 319, 199, 3, {0, 40, 319, 120}},
        {"a clip window one column narrower", 0, 0, 319, 199, 0, {1, 0, 319, 199}},
        {"rows above and below the clip window", 0, 0, 319, 199, 0, {0, 40, 319, 120}},
        {"rows inside the clip window", 0, 50, 319, 60, 0, {0, 40, 319, 120}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        clip(r.clipped);
        const auto expected =
            row_by_row(rows_of(r.x0, std::max(r.y0, 0), r.x1, std::min(r.y1, 199)), r.mode, 9);
        noise();
        setwmode(r.mode);
        rectangle(r.x0, r.y0, r.x1, r.y1, 9, 4, stylefilled);
        setwmode(0);
        EXPECT_TRUE(showing(expected));
        clip(full_window);
    }
}

// A flat fill stores whole rows in blocks and every other span on its own;
// runs of whole rows break at a gap, a narrower span or a repeated row.
TEST_F(rowfilltest, FlatSpanListMatchesItsRows)
{
    struct row {
        const char* name;
        spanlist list;
        i16 mode; // the fill's mode: 0 flat in write mode 0, 1 in mode 8
        window clipped;
    };
    auto narrowed = rows_of(0, 0, 319, 199);
    narrowed[100].x1 = 318;
    auto gapped = rows_of(0, 0, 319, 199);
    gapped.erase(gapped.begin() + 50, gapped.begin() + 52);
    auto repeated = rows_of(0, 10, 319, 30);
    repeated.insert(repeated.begin() + 5, repeated[5]);
    const spanlist reversed{{5, 319, 0}, {4, 400, -7}, {3, 319, 0}, {9, 10, 0}, {2, 319, 0}};
    const spanlist offscreen{{-5, 0, 319}, {-4, 0, 319},  {0, 0, 319},
                             {1, 20, 30},  {198, 0, 319}, {250, 0, 319}};
    const row rows[] = {
        {"the screen", rows_of(0, 0, 319, 199), 0, full_window},
        {"one span narrower", narrowed, 0, full_window},
        {"two rows missing", gapped, 0, full_window},
        {"a row twice", repeated, 0, full_window},
        {"ends reversed and out of order", reversed, 0, full_window},
        {"rows off the screen", offscreen, 0, full_window},
        {"partial rows", rows_of(1, 0, 318, 199), 0, full_window},
        {"whole rows in mode 8", rows_of(0, 0, 319, 30), 1, full_window},
        {"a narrower clip window", rows_of(0, 0, 319, 199), 0, {0, 0, 318, 199}},
        {"rows clamped into the clip window", offscreen, 0, {0, 2, 319, 150}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        clip(r.clipped);
        setfgd(9);
        const auto expected = row_by_row(r.list, static_cast<i16>(8 * r.mode), 9);
        noise();
        spanlist list = r.list;
        fillspans(list, static_cast<i16>(list.size()), static_cast<i16>(list.size()), 0, 0,
                  fillinfo{0, r.mode, 0, 0});
        EXPECT_TRUE(showing(expected));
        clip(full_window);
    }
}

} // namespace
} // namespace pixola::test
