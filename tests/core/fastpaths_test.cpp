// The word-at-a-time kernels against the plain per-pixel path: spans and
// image rows of every write mode at every pattern phase and at widths around the word and
// period boundaries, putspan's end at every position of its blocks, and the
// four row scans from every column of rows with runs of every length.
#include "coretest.h"

#include "pixola/core/pixels.h"

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace pixola::testing {
namespace {

class FastPaths : public CoreTest {
protected:
    std::mt19937 rng{77};

    u8 byte() { return static_cast<u8>(rng()); }

    // Random patterns in the selected slots, and a screen where about a
    // third of the pixels are bkg or fgd, so that operations 5..7 take both
    // of their branches.
    void scramble(u8 f, u8 k)
    {
        u8 rows[8], cpat[64], tile[256];
        for (u8& b : rows) {
            b = byte();
        }
        for (u8& b : cpat) {
            b = byte();
        }
        for (u8& b : tile) {
            b = byte();
        }
        loadmpat(static_cast<i16>(rng() % 32), rows);
        loadcpat(static_cast<i16>(rng() % 4), cpat);
        loadtile(tile);
        setfgd(f);
        setbkg(k);
        for (int i = 0; i < machine::framebytes; ++i) {
            const unsigned r = rng() % 9;
            screen()[i] = r == 0 ? k : r == 1 ? f : r == 2 ? static_cast<u8>(0) : byte();
        }
    }

    std::vector<u8> row(int y) const { return {&at(0, y), &at(0, y) + machine::screenwidth}; }
    void put_row(int y, const std::vector<u8>& r) { std::copy(r.begin(), r.end(), &at(0, y)); }
};

// Widths below one word, at one word, at one pattern period, at the wide
// steps of 16 and 64 bytes and just past each, a full row from column 0
// and runs cut by the right edge.
constexpr int widths[] = {1, 2, 7, 8, 9, 15, 16, 17, 23, 24, 25, 31, 32, 33, 63, 64, 65, 88, 100, 320};

TEST_F(FastPaths, SpansAndRowsMatchPixelByPixelInEveryMode)
{
    std::vector<u8> src(machine::screenwidth);
    for (int mode = 0; mode < 32; ++mode) {
        const u8 k = byte();
        scramble(byte(), k);
        setwmode(static_cast<i16>(mode));
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                for (int n : widths) {
                    // Drawing colours that are the key, zero or anything.
                    const u8 s = n % 3 == 0 ? k : n % 3 == 1 ? static_cast<u8>(0) : byte();
                    for (u8& b : src) {
                        b = rng() % 4 == 0 ? k : byte();
                    }
                    const int end = std::min(x + n, machine::screenwidth);
                    const auto before = row(y);

                    writespan(x, y, n, s);
                    const auto span = row(y);
                    put_row(y, before);
                    writerow(x, y, src.data(), n);
                    const auto image = row(y);

                    put_row(y, before);
                    for (int i = x; i < end; ++i) {
                        writepixel(i, y, s);
                    }
                    ASSERT_EQ(span, row(y)) << "span mode " << mode << " x " << x << " y " << y << " n " << n;
                    put_row(y, before);
                    for (int i = x; i < end; ++i) {
                        writepixel(i, y, src[static_cast<std::size_t>(i - x)]);
                    }
                    ASSERT_EQ(image, row(y)) << "row mode " << mode << " x " << x << " y " << y << " n " << n;
                }
            }
        }
    }
}

// The stores putspan must make: one value at a time, stopping at a value
// that is no colour or at the end of the frame buffer.
std::vector<u8> by_hand(std::vector<u8> fb, int at, const std::vector<i16>& list)
{
    for (const i16 v : list) {
        if (at < 0 || at >= machine::framebytes || v < 0 || v > 255) {
            break;
        }
        fb[static_cast<std::size_t>(at++)] = static_cast<u8>(v);
    }
    return fb;
}

TEST_F(FastPaths, PutspanStopsAtEveryPositionOfItsBlocks)
{
    const i16 stops[] = {256, -1, 0x100 | 7, -256, 32767};
    struct {
        i16 x, y;
    } starts[] = {{0, 0}, {5, 100}, {319, 7}, {280, 199}, {300, 199}, {319, 199}};
    for (auto [x, y] : starts) {
        for (int len = 0; len <= 70; ++len) {
            for (int stop = -1; stop < len; ++stop) {
                std::vector<i16> list(static_cast<std::size_t>(len));
                for (i16& v : list) {
                    v = static_cast<i16>(rng() % 256);
                }
                if (stop >= 0) {
                    list[static_cast<std::size_t>(stop)] = stops[rng() % std::size(stops)];
                }
                std::fill(screen(), screen() + machine::framebytes, u8{0xEE});
                const std::vector<u8> blank(screen(), screen() + machine::framebytes);
                putspan(x, y, list);
                const std::vector<u8> got(screen(), screen() + machine::framebytes);
                ASSERT_EQ(got, by_hand(blank, 320 * y + x, list))
                    << x << "," << y << " len " << len << " stop " << stop;
            }
        }
    }
}

// Where a scan must end: the plain loop over the clip window.
i16 scan_by_hand(i16 x, i16 y, int dir, u8 c, bool follow)
{
    const bool inside =
        y >= gfxstate.clipy0 && y <= gfxstate.clipy1 &&
        (dir < 0 ? x > gfxstate.clipx0 && x <= gfxstate.clipx1 : x >= gfxstate.clipx0 && x < gfxstate.clipx1);
    if (!inside) {
        return x;
    }
    int i = x + dir;
    while (i >= gfxstate.clipx0 && i <= gfxstate.clipx1 && (at(i, y) == c) == follow) {
        i += dir;
    }
    return static_cast<i16>(i - dir);
}

TEST_F(FastPaths, RowScansStopWhereThePlainLoopStops)
{
    setbkg(4);
    setfgd(9);
    // Row 10 holds runs of 1..40 pixels alternating between fgd/bkg and
    // other colours; row 11 is all fgd, row 12 all bkg, row 13 neither.
    for (int x = 0; x < 320;) {
        const int len = 1 + static_cast<int>(rng() % 40);
        const u8 c = rng() % 2 ? (rng() % 2 ? u8{9} : u8{4}) : static_cast<u8>(rng() % 3);
        for (int i = x; i < std::min(x + len, 320); ++i) {
            at(i, 10) = c;
        }
        x += len;
    }
    std::fill(&at(0, 11), &at(0, 11) + 320, u8{9});
    std::fill(&at(0, 12), &at(0, 12) + 320, u8{4});
    std::fill(&at(0, 13), &at(0, 13) + 320, u8{1});
    struct {
        void (*scan)(i16&, i16);
        int dir;
        bool fgd;
    } scans[] = {
        {seekleftbkg, -1, false}, {seekrightbkg, 1, false}, {seekleftfgd, -1, true}, {seekrightfgd, 1, true}};
    struct {
        i16 x0, x1, y0, y1;
    } windows[] = {{0, 319, 0, 199}, {3, 300, 11, 12}, {17, 17, 0, 199}, {100, 108, 0, 199}};
    for (auto w : windows) {
        gfxstate.clipx0 = w.x0, gfxstate.clipx1 = w.x1, gfxstate.clipy0 = w.y0, gfxstate.clipy1 = w.y1;
        for (auto s : scans) {
            const u8 c = s.fgd ? u8{9} : u8{4};
            for (i16 y = 9; y <= 13; ++y) {
                for (i16 x = -2; x <= 322; ++x) {
                    i16 got = x;
                    s.scan(got, y);
                    ASSERT_EQ(got, scan_by_hand(x, y, s.dir, c, s.fgd))
                        << "dir " << s.dir << " fgd " << s.fgd << " x " << x << " y " << y << " window "
                        << w.x0 << ".." << w.x1;
                }
            }
        }
    }
}

} // namespace
} // namespace pixola::testing
