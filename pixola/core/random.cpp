// The generator is seed := (seed + 38543) * 58889 mod 65536: every one of the
// 65536 seeds comes round once per cycle. Sine and cosine come from one
// table of the first half-turn; the signs are kept apart from the magnitudes
// so that the product is one unsigned multiply.
#include "pixola/core/random.h"

#include "pixola/core/gfxstate.h"
#include "platform/services/machine.h"

#include <cstdint>

namespace pixola {

const std::array<u16, 181> sintab = {
    0,     1144,  2287,  3430,  4571,  5712,  6850,  7987,  9121,  10252, // 0..9
    11380, 12505, 13625, 14742, 15854, 16962, 18064, 19161, 20251, 21336, // 10..19
    22414, 23486, 24550, 25607, 26655, 27696, 28729, 29752, 30767, 31772, // 20..29
    32768, 33753, 34728, 35693, 36647, 37589, 38521, 39440, 40347, 41243, // 30..39
    42125, 42995, 43851, 44695, 45524, 46340, 47142, 47929, 48702, 49460, // 40..49
    50203, 50930, 51642, 52339, 53019, 53683, 54331, 54962, 55577, 56174, // 50..59
    56755, 57318, 57864, 58392, 58902, 59395, 59869, 60325, 60763, 61182, // 60..69
    61583, 61965, 62327, 62671, 62996, 63302, 63588, 63855, 64103, 64331, // 70..79
    64539, 64728, 64897, 65047, 65176, 65286, 65375, 65445, 65495, 65525, // 80..89
    65535, 65525, 65495, 65445, 65375, 65286, 65176, 65047, 64897, 64728, // 90..99
    64539, 64331, 64103, 63855, 63588, 63302, 62996, 62671, 62327, 61965, // 100..109
    61583, 61182, 60763, 60325, 59869, 59395, 58902, 58392, 57864, 57318, // 110..119
    56755, 56174, 55577, 54962, 54331, 53683, 53019, 52339, 51642, 50930, // 120..129
    50203, 49460, 48702, 47929, 47142, 46340, 45524, 44695, 43851, 42995, // 130..139
    42125, 41243, 40347, 39440, 38520, 37589, 36647, 35693, 34728, 33753, // 140..149
    32767, 31772, 30767, 29752, 28729, 27696, 26655, 25607, 24550, 23486, // 150..159
    22414, 21336, 20251, 19161, 18064, 16962, 15854, 14742, 13625, 12505, // 160..169
    11380, 10252, 9121,  7987,  6850,  5712,  4571,  3430,  2287,  1144,  // 170..179
    0,                                                                    // 180
};

i16 rndint(i16 n)
{
    gfxstate.seed = static_cast<u16>((gfxstate.seed + 38543u) * 58889u);
    if (n == 0) {
        return static_cast<i16>(gfxstate.seed);
    }
    return static_cast<i16>(gfxstate.seed % static_cast<u16>(n));
}

void rndseed() { gfxstate.seed = static_cast<u16>(machine::timerticks() & 0xFFFF); }

namespace {

// Magnitude and sign of sin(a degrees), a = 0..359.
void sine_of(unsigned a, u16& mag, bool& neg)
{
    neg = a > 180;
    mag = sintab[neg ? a - 180 : a];
}

// Fills the cache for angle unless it already holds it.
void lookup(i16 angle)
{
    gfxstate_t& s = gfxstate;
    if (s.trigcached && s.trigangle == angle) {
        return;
    }
    s.trigcached = true;
    s.trigangle = angle;
    const unsigned a = static_cast<u16>(angle) % 360u;
    unsigned b = a + 90;
    if (b >= 360) {
        b -= 360;
    }
    sine_of(a, s.sinmag, s.sinneg);
    sine_of(b, s.cosmag, s.cosneg);
}

i16 product(i16 v, u16 mag, bool neg)
{
    const std::uint32_t m = v < 0 ? static_cast<std::uint32_t>(-v) : static_cast<std::uint32_t>(v);
    const std::uint32_t p = m * mag;
    const std::uint32_t r = (p >> 16) + ((p >> 15) & 1);
    const bool negative = (v < 0) != neg;
    return static_cast<i16>(negative ? 0u - r : r);
}

} // namespace

i16 mulsin(i16 v, i16 angle)
{
    lookup(angle);
    return product(v, gfxstate.sinmag, gfxstate.sinneg);
}

i16 mulcos(i16 v, i16 angle)
{
    lookup(angle);
    return product(v, gfxstate.cosmag, gfxstate.cosneg);
}

} // namespace pixola
