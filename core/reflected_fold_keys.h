#pragma once

#include <cstdint>

#include "core/crc_polynomial_math.h"
#include "core/reflected_crc.h"

// The multiplier that moves reflected data on by x^n mod P. In the reflected order a 64-bit
// half holds x^(63 - j) at bit j, and a carry-less product of two halves comes out one bit
// short of the 128-bit lane's order, so it is multiplied by x once more. Hence the key is
// x^n mod P bit-reversed and shifted up by one: as a half it stands for (x^n mod P) * x^31, and
// a half H times it lands in the lane as H * x^n * x^32 mod P.
consteval std::uint64_t ReflectedFoldKey(unsigned n) {
    return std::uint64_t{ReverseBits32(XPowModP(n))} << 1;
}

// Published value for this generator: folding four 128-bit lanes, (x^(4*128+32) mod P)' << 1.
static_assert(ReflectedFoldKey(4 * 128 + 32) == 0x154442BD4);
