/*
 * Checks span filling and span sorting by painting lists into the screen and reading pixels back,
 * or by comparing sorted lists with std::sort. Expected colours come from hand-worked band
 * arithmetic, from a wider-integer model, or from a second way of painting the same list. The
 * fills read shared state: the foreground and background colours, write mode, clip rows and random
 * seed, so tests set what matters before each fill and clear the screen between compared pictures.
 * Several also check that this state comes back unchanged.
 */
#include "pixola/routines/fillspans.h"

#include "pixola/core/gfxstate.h"
#include "pixola/core/pixels.h"
#include "tests/support/screen_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <tuple>

namespace pixola::test {
namespace {

// Fixture whose helpers build span lists and narrow int arguments to the 16-bit types of the
// calls. fill takes its list by value, so the sorting inside fillspans never reaches the caller's
// list; tests that look at the sorted result call fillspans directly.
class fillspanstest : public screen_test {
protected:
    // One span per row from ytop to ybot, x0..x1.
    static spanlist rows(int ytop, int ybot, int x0 = 0, int x1 = 319)
    {
        spanlist l;
        for (int y = ytop; y <= ybot; ++y) {
            l.push_back({static_cast<i16>(y), static_cast<i16>(x0), static_cast<i16>(x1)});
        }
        return l;
    }
    static void fill(spanlist l, fillinfo ff, int cx = 160, int cy = 100)
    {
        fillspans(l, static_cast<i16>(l.size()), static_cast<i16>(l.size()), static_cast<i16>(cx),
                  static_cast<i16>(cy), ff);
    }
    static void colours(int f, int b)
    {
        setfgd(static_cast<i16>(f));
        setbkg(static_cast<i16>(b));
    }
};

// Mode -1 selects a gradient and the last value its direction: 0 changes colour by row, 1 by
// distance from the centre, 2 along the span.
constexpr fillinfo vertical{0, -1, 0, 0};
constexpr fillinfo radial{0, -1, 0, 1};
constexpr fillinfo horizontal{0, -1, 0, 2};

fillinfo with(fillinfo ff, i16 dither, i16 reverse = 0)
{
    ff.dither = dither;
    ff.reverse = reverse;
    return ff;
}

TEST_F(fillspanstest, SkyGradientBandsAndEnds)
{
    // Rows 8..159 over 33 colours: step (151 * 32) \ 33 = 146.
    struct row {
        int y, colour, reversed;
    };
    const row rows_[] = {{8, 192, 224},  {12, 192, 224}, {13, 193, 223},  {17, 193, 223},
                         {18, 194, 222}, {85, 208, 208}, {158, 224, 192}, {159, 224, 192}};
    // Both colour orders expect the same rows: the table runs from the lower colour to the higher,
    // and only the reverse flag turns it round.
    for (const auto& [f, b] : {std::pair{192, 224}, {224, 192}}) {
        for (const bool reversed : {false, true}) {
            clear(0);
            colours(f, b);
            fill(rows(8, 159), with(vertical, 0, reversed ? -1 : 0));
            for (const row& r : rows_) {
                EXPECT_EQ(at(0, r.y), reversed ? r.reversed : r.colour) << "row " << r.y;
                EXPECT_EQ(at(319, r.y), at(0, r.y));
            }
            EXPECT_EQ(at(5, 7), 0);
            EXPECT_EQ(at(5, 160), 0);
            EXPECT_EQ(getfgd(), f);
            EXPECT_EQ(getbkg(), b);
        }
    }
}

TEST_F(fillspanstest, EqualColoursGiveTwoEntriesAndTopColourTheWholePalette)
{
    colours(100, 100);
    fill(rows(0, 9), vertical);
    EXPECT_EQ(at(0, 0), 100);
    EXPECT_EQ(at(0, 4), 100);
    EXPECT_EQ(at(0, 5), 101);
    EXPECT_EQ(at(0, 9), 101);

    // 256 entries over 256 pixels: the step is raised to 32, one colour each.
    colours(255, 255);
    fill(rows(20, 20, 0, 255), horizontal);
    for (int x = 0; x < 256; ++x) {
        ASSERT_EQ(at(x, 20), x);
    }
}

TEST_F(fillspanstest, ListComesBackNormalisedAndSortedWhateverIsPainted)
{
    const spanlist given{{7, 50, 10}, {3, 9, 4}, {7, 10, 40}, {3, 1, 2}, {7, 10, 20}, {0, 5, 5}};
    const spanlist sorted{{0, 5, 5}, {3, 1, 2}, {3, 4, 9}, {7, 10, 20}, {7, 10, 40}, {7, 10, 50}};
    // The list includes settings that paint nothing, such as mode -2 and a vertical gradient with
    // dither 5, since callers may rely on the sorted list even then.
    const fillinfo infos[] = {{0, 0, 0, 0}, {0, -1, 0, 0}, {0, -2, 0, 0}, {0, -1, 0, 3}, {5, -1, 0, 0}};
    for (const fillinfo& ff : infos) {
        spanlist l = given;
        fillspans(l, 6, 5, 0, 0, ff);
        EXPECT_EQ(l.size(), sorted.size());
        for (std::size_t k = 0; k < l.size(); ++k) {
            EXPECT_EQ(std::tie(l[k].y, l[k].x0, l[k].x1), std::tie(sorted[k].y, sorted[k].x0, sorted[k].x1))
                << "mode " << ff.mode << " span " << k;
        }
    }
    // Only the first count spans take part.
    spanlist l = given;
    // With a count of 2, the first two spans are normalised and change places, giving {3, 4, 9}
    // and {7, 10, 50}; the third stays where it was.
    fillspans(l, 2, 5, 0, 0, fillinfo{});
    EXPECT_EQ(std::tie(l[0].y, l[0].x0, l[0].x1), std::tie(given[1].y, given[1].x1, given[1].x0));
    EXPECT_EQ(std::tie(l[1].y, l[1].x0, l[1].x1), std::tie(given[0].y, given[0].x1, given[0].x0));
    EXPECT_EQ(l[2].x0, 10);
}

TEST_F(fillspanstest, SortOrdersRandomReversedAndRepeatedLists)
{
    std::mt19937 rng(7);
    // The narrow ranges force repeats: 21 rows times 28 ordered column pairs make 588 different
    // spans, fewer than the 2000 of the larger lists. The wide range reaches both ends of i16,
    // where a key computed in 16 bits would overflow.
    std::uniform_int_distribution<int> y(0, 20), x(-3, 3), wide(-32768, 32767);
    const auto lesser = [](const span& a, const span& b) {
        return std::tie(a.y, a.x0, a.x1) < std::tie(b.y, b.x0, b.x1);
    };
    for (const int size : {0, 1, 2, 3, 50, 2000, 32000}) {
        spanlist random(static_cast<std::size_t>(size)), extremes(random.size());
        for (span& s : random) {
            s = {static_cast<i16>(y(rng)), static_cast<i16>(x(rng)), static_cast<i16>(x(rng))};
        }
        for (span& s : extremes) {
            s = {static_cast<i16>(wide(rng)), static_cast<i16>(wide(rng)), static_cast<i16>(wide(rng))};
        }
        // Descending once the ends are ordered, repeats included.
        spanlist reversed = random;
        for (span& s : reversed) {
            s = {s.y, std::min(s.x0, s.x1), std::max(s.x0, s.x1)};
        }
        std::sort(reversed.begin(), reversed.end(),
                  [&](const span& a, const span& b) { return lesser(b, a); });
        const spanlist repeated(random.size(), span{-5, 7, 7});
        // Spans of distinct rows and first columns over the screen, the
        // lists that are counted into order without a comparison sort.
        spanlist grid;
        // The last column lies 0 to 2 left of the first, so many spans still need their ends
        // swapped: k = 161 gives {1, 2, 0}, which becomes {1, 0, 2}. First columns stay distinct
        // within a row after the swap.
        for (int k = 0; k < 32000; ++k) {
            grid.push_back({static_cast<i16>(k / 160), static_cast<i16>(k % 160 * 2),
                            static_cast<i16>(k % 160 * 2 - k % 3)});
        }
        // Shuffling comes before the cut, so a short list is a scattered sample of the screen and
        // not just its top rows.
        std::shuffle(grid.begin(), grid.end(), rng);
        grid.resize(random.size());
        // Groups of one row and first column with their last columns in
        // every order: counted into place, the groups still need sorting.
        spanlist ties;
        // Rows repeat every 7 and columns every 5, so there are 35 groups; k and k + 35 share a
        // group but differ in their last column.
        for (int k = 0; k < static_cast<int>(random.size()); ++k) {
            ties.push_back({static_cast<i16>(k % 7), static_cast<i16>(k % 5 * 3),
                            static_cast<i16>(k % 5 * 3 + (k * 37) % 11)});
        }
        std::shuffle(ties.begin(), ties.end(), rng);
        // Each l is a copy, so sorting it in place leaves the source lists as they were for the
        // later comparisons.
        for (spanlist l : {random, extremes, reversed, repeated, grid, ties}) {
            spanlist expected = l;
            for (span& s : expected) {
                s = {s.y, std::min(s.x0, s.x1), std::max(s.x0, s.x1)};
            }
            std::sort(expected.begin(), expected.end(), lesser);
            sortspans(l);
            for (std::size_t k = 0; k < l.size(); ++k) {
                ASSERT_EQ(std::tie(l[k].y, l[k].x0, l[k].x1),
                          std::tie(expected[k].y, expected[k].x0, expected[k].x1))
                    << "size " << size << " at " << k;
            }
        }
    }
}

// The sort keeps its counts from call to call: lists counted over ranges
// wider than themselves, with values missing in between, are sorted one
// after another, each beside a comparison sort.
TEST_F(fillspanstest, SortsInARowOfSparseListsStayRight)
{
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> size(33, 1500), spread(1, 900), low(-400, 400);
    for (int round = 0; round < 200; ++round) {
        const int from = low(rng), width = spread(rng);
        // A list of 33 spans may draw from up to 901 values, leaving most of them unused, and the
        // range can start below zero. Counts left over from one round would misplace spans in the
        // next.
        std::uniform_int_distribution<int> value(from, from + width);
        spanlist l(static_cast<std::size_t>(size(rng)));
        for (span& s : l) {
            s = {static_cast<i16>(value(rng)), static_cast<i16>(value(rng)), static_cast<i16>(value(rng))};
        }
        spanlist expected = l;
        for (span& s : expected) {
            s = {s.y, std::min(s.x0, s.x1), std::max(s.x0, s.x1)};
        }
        std::sort(expected.begin(), expected.end(), [](const span& a, const span& b) {
            return std::tie(a.y, a.x0, a.x1) < std::tie(b.y, b.x0, b.x1);
        });
        sortspans(l);
        for (std::size_t k = 0; k < l.size(); ++k) {
            ASSERT_EQ(std::tie(l[k].y, l[k].x0, l[k].x1),
                      std::tie(expected[k].y, expected[k].x0, expected[k].x1))
                << "round " << round << " at " << k;
        }
    }
}

// Paints a 2 by 2 block per mode, enough to tell a solid fill from mode 1, which picks foreground
// or background by the parity of x + y. The write mode is set to 3 first to show that the fill
// does not leave its own behind.
TEST_F(fillspanstest, FlatModesAndModesThatPaintNothing)
{
    setfgd(9);
    setbkg(4);
    struct row {
        i16 mode;
        int even, odd; // colours where x + y is even / odd
    };
    const row rows_[] = {{0, 9, 9}, {1, 9, 4}, {2, 255, 255}, {3, 1, 1}, {5, 9, 9}, {-2, 0, 0}, {-100, 0, 0}};
    for (const row& r : rows_) {
        SCOPED_TRACE(r.mode);
        clear(0);
        setwmode(3);
        fill(rows(10, 11, 20, 21), fillinfo{0, r.mode, 0, 0});
        EXPECT_EQ(at(20, 10), r.even);
        EXPECT_EQ(at(21, 10), r.odd);
        EXPECT_EQ(at(21, 11), r.even);
        EXPECT_EQ(count_not(0), r.even == 0 ? 0 : 4);
        EXPECT_EQ(getwmode(), 3);
    }
    clear(0);
    // An empty list, a zero count and a negative count must each return without painting and with
    // the write mode still 3.
    fill({}, fillinfo{});
    spanlist one = rows(0, 0);
    fillspans(one, 0, 0, 0, 0, fillinfo{});
    fillspans(one, -5, 0, 0, 0, fillinfo{});
    EXPECT_EQ(count_not(0), 0);
    EXPECT_EQ(getwmode(), 3);
}

TEST_F(fillspanstest, GradientsOnOneRowAndOnANarrowSpan)
{
    colours(192, 224);
    // All spans lie on one row, so the extent is zero and every pixel takes the first colour. The
    // count is 101 + 11 = 112.
    fill({{30, 0, 100}, {30, 150, 160}}, vertical);
    EXPECT_EQ(at(0, 30), 192);
    EXPECT_EQ(at(160, 30), 192);
    EXPECT_EQ(count_not(0), 112);

    clear(0);
    // Nine columns over 33 colours would give a step of 8; it is raised to 32, so each pixel
    // advances one colour and the gradient stops at 201 without reaching 224.
    fill(rows(40, 40, 100, 109), horizontal);
    for (int x = 100; x < 110; ++x) {
        EXPECT_EQ(at(x, 40), 192 + x - 100);
    }
    EXPECT_EQ(count_not(0), 10);
    EXPECT_EQ(gfxstate.seed, 0); // undithered fills draw no random numbers
}

TEST_F(fillspanstest, RadialDistancesFromTheCentre)
{
    // dx 160, dy 100: R = (188 + 1) * 32 = 6048, step 6048 \ 33 = 183.
    colours(192, 224);
    fill(rows(0, 199), radial, 160, 100);
    struct row {
        int x, y, colour;
    };
    const row rows_[] = {{160, 100, 192}, {165, 100, 192}, {166, 100, 193}, {160, 94, 193},
                         {160, 0, 209},   {260, 100, 209}, {0, 0, 224},     {319, 199, 224}};
    for (const row& r : rows_) {
        EXPECT_EQ(at(r.x, r.y), r.colour) << r.x << "," << r.y;
    }
}

// Dither 1 makes a vertical gradient paint nothing, while horizontal with 1 and radial with 5 come
// out solid in 192. Twenty rows are painted, so 180 rows of 320 remain different.
TEST_F(fillspanstest, OtherDitherValues)
{
    colours(192, 224);
    fill(rows(0, 50), with(vertical, 1));
    EXPECT_EQ(count_not(0), 0);
    fill(rows(0, 9), with(horizontal, 1));
    fill(rows(10, 19), with(radial, 5), 0, 0);
    EXPECT_EQ(count_not(192), 320 * 180);
}

TEST_F(fillspanstest, DitherDrawsRandomNumbersPerPixel)
{
    // From seed 0 rndint(256) gives 7, 70, 125, 108, 211: the fifth pixel
    // moves, and with no remainder in its band it moves down.
    colours(192, 224);
    // The step is held at 32, so without dithering the colours would be 192 to 196. The expected
    // values depend on one number being drawn per pixel from left to right, starting at seed 0.
    fill(rows(0, 0, 0, 4), with(horizontal, -1));
    for (const auto& [x, colour] : {std::pair{0, 192}, {1, 193}, {2, 194}, {3, 195}, {4, 195}}) {
        EXPECT_EQ(at(x, 0), colour) << x;
    }
}

TEST_F(fillspanstest, DitheringStaysInsideTheTable)
{
    for (const auto& [f, b] : {std::pair{192, 224}, {100, 100}, {1, 0}}) {
        for (const fillinfo& ff : {vertical, horizontal, radial}) {
            SCOPED_TRACE(testing::Message() << f << "/" << b << " gradient " << ff.gradient);
            clear(0);
            colours(f, b);
            const int lo = std::min(f, b), hi = f == b ? f + 1 : std::max(f, b);
            fill(rows(0, 199), with(ff, -1, -1), 40, 30);
            // The spans cover the whole screen, so for tables that start above 0 the minimum also
            // shows that no pixel was left unpainted. Equal colours allow f + 1, because their
            // table has two entries.
            const auto [mn, mx] = std::minmax_element(fb(), fb() + machine::framebytes);
            EXPECT_GE(*mn, lo);
            EXPECT_LE(*mx, hi);
        }
    }
}

// A centre or a span end far off the screen must not wrap the 16-bit
// positions: each pixel takes the band of its true distance from the centre
// or from the span's left end, so the colours rise steadily away from it.
TEST_F(fillspanstest, FarCentresAndLongSpansDoNotWrap)
{
    // Models the band in 64 bits. For a span from -2000 to 319 the step is 2319 * 32 / 256 = 289;
    // column 0 is 2000 from the left end, and 64000 / 289 = 221. The product 64000 does not fit in
    // 16 bits.
    const auto band = [](double d, double extent) {
        const auto step = std::max<std::int64_t>(static_cast<std::int64_t>(extent) * 32 / 256, 32);
        return static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(d) * 32 / step, 255));
    };
    struct far_case {
        fillinfo ff;
        int x0, x1, cx, cy;
    };
    const far_case cases[] = {
        {radial, 0, 319, 1200, 100},     {radial, 0, 319, -1200, 100},   {radial, 0, 319, 160, 30000},
        {radial, 0, 319, 32767, -32768}, {horizontal, -2000, 319, 0, 0}, {horizontal, -32768, 32767, 0, 0},
    };
    for (const far_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gradient " << c.ff.gradient << " centre " << c.cx << "," << c.cy);
        clear(0);
        colours(0, 255);
        fill({{100, static_cast<i16>(c.x0), static_cast<i16>(c.x1)}}, c.ff, c.cx, c.cy);
        for (int x = 0; x < 320; ++x) {
            int want = 0;
            if (c.ff.gradient == 2) {
                want = band(x - c.x0, c.x1 - c.x0);
            } else {
                // The radius reaches to the farther end of the span, even if the centre lies
                // beyond it: for centre 1200 and columns 0 to 319 it is 1200, not 881.
                const double dx = std::max(c.x1 - c.cx, c.cx - c.x0), dy = std::abs(100 - c.cy);
                want = band(std::floor(std::hypot(x - c.cx, 100 - c.cy)), std::floor(std::hypot(dx, dy)) + 1);
            }
            ASSERT_EQ(at(x, 100), want) << "column " << x;
        }
    }
}

// Repeated spans (a shape far off the screen clamps thousands onto one row)
// paint what the list without its repeats paints, in every fill that draws
// no random numbers.
TEST_F(fillspanstest, RepeatedSpansPaintAsOnce)
{
    colours(40, 90);
    const spanlist once = {{3, 10, 300}, {4, 0, 319}, {9, 50, 60}, {120, 5, 250}};
    spanlist repeated;
    for (int k = 0; k < 3; ++k) {
        // Each copy goes in backwards, so equal spans are far apart and the rows run down three
        // times; sorting has to bring the repeats together.
        repeated.insert(repeated.end(), once.rbegin(), once.rend());
    }
    for (const fillinfo& ff : {fillinfo{}, fillinfo{0, 1, 0, 0}, fillinfo{0, 3, 0, 0}, vertical, radial,
                               horizontal, with(radial, 1), with(horizontal, 0, -1)}) {
        SCOPED_TRACE(testing::Message() << ff.mode << " " << ff.gradient << " " << ff.dither);
        clear(0);
        fill(once, ff, 30, -400);
        const auto want = snapshot();
        clear(0);
        fill(repeated, ff, 30, -400);
        EXPECT_TRUE(showing(want));
    }
}

TEST_F(fillspanstest, GradientSpansOffTheScreenAreCut)
{
    colours(192, 224);
    const auto before = snapshot();
    for (const fillinfo& ff : {horizontal, with(horizontal, -1), with(vertical, -1), radial}) {
        // These rows lie just above, just below and at the 16-bit limits of the screen's range, so
        // a row address formed without a check would land outside the framebuffer.
        fill({{-1, 0, 319}, {200, 0, 319}, {-32768, -32768, 32767}, {32767, 0, 10}}, ff);
        EXPECT_TRUE(showing(before)) << "gradient " << ff.gradient;
    }

    // A span from -10 to 400 shows its columns 0..319 with the colours of
    // their place in the whole span; nothing spills into the next row.
    fill({{50, 400, -10}}, horizontal);
    // The extent is the full 410 columns and not the visible 320, so the step is 397. Column 0
    // gives 320 / 397 = 0, and column 319 gives 10528 / 397 = 26, colour 218.
    const int step = 410 * 32 / 33;
    EXPECT_EQ(at(0, 50), 192 + 10 * 32 / step);
    EXPECT_EQ(at(319, 50), 192 + 329 * 32 / step);
    EXPECT_EQ(count_not(0), 320);
    EXPECT_EQ(at(0, 51), 0);

    clear(0);
    // On the last row, columns 320 to 330 would lie past the end of the framebuffer. Only 300 to
    // 319 may be painted, which makes 20 pixels.
    fill({{199, 300, 330}}, with(horizontal, -1));
    EXPECT_EQ(count_not(0), 20);
    EXPECT_NE(at(319, 199), 0);
}

// A flat fill in plain stores paints what one drawline per span paints,
// for lists in any order, with ends either way round, off the screen and
// outside a clip window of fewer rows.
TEST_F(fillspanstest, PlainFillOfAnyListPaintsItsLines)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> row(-30, 230), column(-40, 360), far(-32768, 32767), kind(0, 9);
    const auto randomspan = [&]() -> span {
        // About one span in ten takes its row and columns from the whole 16-bit range; the others
        // stay near the screen, so that edges and overlaps are common.
        if (kind(rng) == 0) {
            return {static_cast<i16>(far(rng)), static_cast<i16>(far(rng)), static_cast<i16>(far(rng))};
        }
        return {static_cast<i16>(row(rng)), static_cast<i16>(column(rng)), static_cast<i16>(column(rng))};
    };
    for (const int rows : {0, 1, 30, 500, 4000}) {
        spanlist given(static_cast<std::size_t>(rows));
        std::generate(given.begin(), given.end(), randomspan);
        spanlist ordered = given;
        // The comparison uses the ends as given, without swapping them, so even the ordered list
        // holds spans whose first column is the larger.
        std::sort(ordered.begin(), ordered.end(), [](const span& a, const span& b) {
            return std::tie(a.y, a.x0, a.x1) < std::tie(b.y, b.x0, b.x1);
        });
        for (const spanlist& l : {given, ordered}) {
            for (const i16 top : {0, 10}) {
                SCOPED_TRACE(testing::Message() << rows << " spans, clip from row " << top);
                gfxstate.clipy0 = top;
                gfxstate.clipy1 = static_cast<i16>(top == 0 ? 199 : 150);
                colours(33, 0);
                clear(0);
                for (const span& s : l) {
                    drawline(s.x0, s.y, s.x1, s.y, 33);
                }
                const auto want = snapshot();
                clear(0);
                fill(l, fillinfo{});
                EXPECT_TRUE(showing(want));
            }
        }
    }
}

TEST_F(fillspanstest, UndercountedListIsNotReadPastItsEnd)
{
    spanlist l = rows(0, 2);
    // The count of 1000 is limited to the three spans in the list, which paint three full rows.
    fillspans(l, 1000, 1000, 0, 0, fillinfo{});
    EXPECT_EQ(count_not(0), 3 * 320);
}

// A list already in order paints the same through either entry, random
// numbers included, and the write mode comes back.
TEST_F(fillspanstest, OrderedListPaintsWhatFillspansPaints)
{
    // One span per row, rows rising and ends in order, is already the sorted form that
    // fillorderedspans is given here. The half width stays below 150, so the spans lie on the
    // screen: row 20 gives 740 % 150 = 140, columns 20 to 300.
    spanlist ordered;
    for (int y = 20; y <= 120; ++y) {
        const int half = (y * 37) % 150;
        ordered.push_back({static_cast<i16>(y), static_cast<i16>(160 - half), static_cast<i16>(160 + half)});
    }
    const fillinfo cases[] = {fillinfo{},          fillinfo{0, 1, 0, 0}, with(vertical, -1),
                              with(radial, 0, -1), with(horizontal, -1), fillinfo{0, -3, 0, 0}};
    for (const fillinfo& ff : cases) {
        SCOPED_TRACE(testing::Message()
                     << ff.dither << " " << ff.mode << " " << ff.reverse << " " << ff.gradient);
        colours(100, 120);
        setwmode(3);
        clear(7);
        gfxstate.seed = 5;
        fill(ordered, ff, 150, 60);
        const auto want = snapshot();
        const auto seed = gfxstate.seed;
        clear(7);
        gfxstate.seed = 5;
        fillorderedspans(ordered, 150, 60, ff);
        EXPECT_TRUE(showing(want));
        // Equal seeds at the end show that both entries drew equally from the generator, which a
        // matching picture alone would not prove.
        EXPECT_EQ(gfxstate.seed, seed);
        EXPECT_EQ(getwmode(), 3);
    }
}

} // namespace
} // namespace pixola::test
