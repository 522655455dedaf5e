// Integer helpers of the core: a 16-bit pseudo-random generator and
// fixed-point products with the sine and cosine of whole degrees.
#pragma once

#include "pixola/core/types.h"

#include <array>

namespace pixola {

// sin(i degrees) * 65535, rounded, for i = 0..180. Two pairs sit at a
// rounding edge and are not mirror images: 30/150 and 36/144.
extern const std::array<u16, 181> sintab;

// Advances the seed; returns seed mod n (n taken as unsigned), or the seed
// itself when n is 0.
i16 rndint(i16 n);
// Reseeds from the low 16 bits of the timer's tick count.
void rndseed();
// v * sin(angle degrees) and v * cos(angle degrees), rounded to nearest
// (halves away from zero). The angle is reduced modulo 360 as an unsigned
// number; repeating the last angle costs no table lookup.
i16 mulsin(i16 v, i16 angle);
i16 mulcos(i16 v, i16 angle);

} // namespace pixola
