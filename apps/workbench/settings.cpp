/*
 * Turns one session's drawing choices into the forms the drawing library takes, and steps the fill
 * kind round its cycle. fill_record packs the fill kind and its two flags into a record for the
 * tools, while apply puts the colours, write mode and pattern slots into the library's own state.
 * load_patterns fills the slots that apply later selects from. The order of fill_kind is built
 * into fill_record, both steppers and fill_name, so a new kind has to be carried through all of
 * them.
 */
#include "apps/workbench/settings.h"

#include "pixola/core/gfxstate.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace workbench {

pixola::fillinfo settings::fill_record() const
{
    pixola::fillinfo ff;
    ff.dither = dither ? -1 : 0;
    ff.reverse = reverse ? -1 : 0;
    // The kinds in their order: the painter's four flat modes, then its
    // three gradients (mode -1).
    const int kind = static_cast<int>(fill);
    // vertical is 4, so the flat modes come out negative: tile (3) gives -1, hence mode 3 and
    // gradient 0, while radial (5) gives 1, hence mode -1 and gradient 1.
    const int gradient = kind - static_cast<int>(fill_kind::vertical);
    ff.mode = static_cast<pixola::i16>(gradient < 0 ? kind : -1);
    ff.gradient = static_cast<pixola::i16>(std::max(gradient, 0));
    return ff;
}

void settings::apply() const
{
    pixola::setfgd(static_cast<pixola::i16>(fgd));
    pixola::setbkg(static_cast<pixola::i16>(bkg));
    pixola::setwmode(static_cast<pixola::i16>(wmode));
    pixola::selmpat(static_cast<pixola::i16>(pattern));
    // Eight pattern numbers share four colour slots: pattern 6 selects two-colour slot 6 and
    // colour slot 2.
    pixola::selcpat(static_cast<pixola::i16>(pattern & 3));
}

void settings::next_fill()
{
    fill =
        fill == fill_kind::horizontal ? fill_kind::flat : static_cast<fill_kind>(static_cast<int>(fill) + 1);
}

void settings::previous_fill()
{
    fill =
        fill == fill_kind::flat ? fill_kind::horizontal : static_cast<fill_kind>(static_cast<int>(fill) - 1);
}

std::string style_name(int style) { return style == 1 ? "out" : style == 2 ? "fill" : "both"; }

std::string fill_name(fill_kind f)
{
    constexpr std::array<const char*, 7> names{"flat", "mono", "cpat", "tile", "vert", "radl", "horz"};
    return names[static_cast<std::size_t>(f)];
}

void load_patterns()
{
    using pixola::u8;
    // Checks, stripes both ways, two diagonals, dots, bricks and a grid.
    constexpr u8 mono[8][8] = {
        {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00},
        {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC}, {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},
        {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, {0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00, 0x88},
        {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08}, {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF},
    };
    for (int slot = 7; slot >= 0; --slot) {
        pixola::loadmpat(static_cast<pixola::i16>(slot), mono[slot]);
    }
    // Colour patterns from the standard palette's bright run (32..103):
    // diagonal bands, rings, stripes and a check, each in its own hues.
    for (int slot = 3; slot >= 0; --slot) {
        u8 pixels[64];
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const int k = slot == 0   ? (x + y) % 8
                              : slot == 1 ? std::max(std::abs(x - 4), std::abs(y - 4))
                              : slot == 2 ? y
                                          : ((x / 4 + y / 4) % 2) * 4;
                // k stays within 0..7, so a slot spans at most 15 of its 18 numbers and no two
                // slots share a colour: slot 0 runs 32..46, slot 3 uses 86 and 94.
                pixels[8 * y + x] = static_cast<u8>(32 + 18 * slot + 2 * k);
            }
        }
        pixola::loadcpat(static_cast<pixola::i16>(slot), pixels);
    }
    u8 tile[256];
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Odd 4 x 4 blocks shade by row (40..55), even ones by column (104..119): (0, 0) gets
            // 104 and (4, 0) gets 40.
            tile[16 * y + x] = static_cast<u8>(((x / 4 + y / 4) % 2) != 0 ? 40 + y : 104 + x);
        }
    }
    pixola::loadtile(tile);
}

} // namespace workbench
