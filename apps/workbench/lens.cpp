/*
 * Swaps in a colour table with more visible partner colours between open() and close(), and builds
 * the table of a new picture. open() edits a copy and fills kept_ only when something changed;
 * close() restores from kept_, and real() writes it into a picture taken in between. Pixel values
 * stay as they are.
 */
#include "apps/workbench/lens.h"

#include "apps/workbench/bar.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace workbench {

namespace {

constexpr std::size_t pixel_bytes = 320 * 200;
constexpr int looked = 8;           // the most used colours given visible partners
constexpr int enough = 3 * 20 * 20; // the squared distance that reads as another colour

const std::uint8_t* bytes(const pixola::palstring& p)
{
    return reinterpret_cast<const std::uint8_t*>(p.data());
}

// White on a dark colour, black on a light one.
void standout(pixola::palstring& pal, int c, int p)
{
    const auto* rgb = bytes(pal) + 3 * c;
    // The weights add up to 100, so light runs to 6300 and the cut is at 3200: (20, 40, 10) gives
    // 3070 and gets white.
    const int light = 30 * rgb[0] + 59 * rgb[1] + 11 * rgb[2];
    const char v = light < 100 * 32 ? 63 : 0;
    std::fill_n(pal.begin() + 3 * p, 3, v);
}

} // namespace

void lens::open()
{
    // A table still swapped in must go back first, or it would be taken for the picture's own.
    close();
    const picture now = take_picture();
    std::array<long, 256> count{};
    for (std::size_t i = 0; i < pixel_bytes; ++i) {
        ++count[now[i]];
    }
    std::array<int, 256> order{};
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return count[a] > count[b]; });
    pixola::palstring pal(now.begin() + pixel_bytes, now.end());
    const pixola::palstring own = pal;
    std::array<bool, 256> settled{};
    for (int k = 0; k < looked && count[order[k]] > 0; ++k) {
        const int c = order[k];
        // Settled colours are not recoloured again, so a later, less used colour cannot undo this
        // choice.
        settled[c] = true;
        for (const int p : {c ^ 255, c ^ 15}) {
            if (settled[p] || count[p] > count[c] || distance(bytes(pal), c, p) >= enough) {
                continue;
            }
            standout(pal, c, p);
            settled[p] = true;
        }
    }
    if (pal != own) {
        kept_ = own;
        pixola::setpal(pal);
    }
}

void lens::close()
{
    if (kept_) {
        pixola::setpal(*kept_);
        kept_.reset();
    }
}

picture lens::real(picture p) const
{
    // The size check keeps the copy within p.
    if (kept_ && p.size() == pixel_bytes + kept_->size()) {
        std::copy(kept_->begin(), kept_->end(), p.begin() + pixel_bytes);
    }
    return p;
}

pixola::palstring new_palette(const pixola::palstring& standard)
{
    pixola::palstring pal = standard;
    pal.resize(pixola::palbytes, '\0');
    constexpr int first = 248, steps = 8;
    constexpr int from[3] = {4, 10, 36}, to[3] = {54, 60, 63};
    for (int i = 0; i < steps; ++i) {
        for (int k = 0; k < 3; ++k) {
            // Dividing by steps - 1 makes both ends exact: red is 4 at i = 0, 25 at 3 and 54 at 7.
            pal[static_cast<std::size_t>(3 * (first + i) + k)] =
                static_cast<char>(from[k] + (to[k] - from[k]) * i / (steps - 1));
        }
    }
    return pal;
}

} // namespace workbench
