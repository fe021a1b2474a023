// Built with PMULL (+crypto); the dispatcher calls it only where the kernel reports it.
//
// The carry-less-multiply folding of the x86 paths, in Advanced SIMD. A 16-byte block is
// byte-reversed so that bit i of the register is the coefficient of x^i with the block's first
// bit highest: the message as the checksum sees it. The register then always holds a polynomial
// congruent, mod P, to all the message consumed so far; the checksum of that message is
// (polynomial * x^32) mod P.
#include <arm_neon.h>

#include "core/crc_paths.h"
#include "core/crc_polynomial_math.h"

namespace {

// Element 0 holds the coefficients of x^0 to x^63, element 1 those of x^64 to x^127.
using Lane = uint64x2_t;

Lane MakeLane(std::uint64_t high, std::uint64_t low) {
    return vcombine_u64(vcreate_u64(low), vcreate_u64(high));
}

// The carry-less product of two polynomials of degree below 64.
Lane Multiply(std::uint64_t a, std::uint64_t b) {
    return vreinterpretq_u64_p128(vmull_p64(a, b));
}

// Multipliers that move a lane on by distance bits: the low half goes with x^distance mod P,
// the high half with x^(distance + 64) mod P.
template <unsigned distance>
Lane FoldKeys() {
    return MakeLane(XPowModP(distance + 64), XPowModP(distance));
}

// The block's first byte becomes the lane's top byte.
uint8x16_t LoadBlockBytes(const std::uint8_t* data) {
    static const std::uint8_t kReverse[16] = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    return vqtbl1q_u8(vld1q_u8(data), vld1q_u8(kReverse));
}

Lane LoadBlock(const std::uint8_t* data) {
    return vreinterpretq_u64_u8(LoadBlockBytes(data));
}

// lane * x^distance, reduced to 96 bits by the keys.
Lane Fold(Lane lane, Lane keys) {
    const poly64x2_t l = vreinterpretq_p64_u64(lane);
    const poly64x2_t k = vreinterpretq_p64_u64(keys);
    return veorq_u64(Multiply(vgetq_lane_u64(lane, 0), vgetq_lane_u64(keys, 0)),
                     vreinterpretq_u64_p128(vmull_high_p64(l, k)));
}

// The register in the first four message bytes, as the table loop puts it.
Lane RegisterAsBlock(std::uint32_t crc) {
    return MakeLane(std::uint64_t{crc} << 32, 0);
}

// (folded * x^32) mod P: two folds bring it below x^64, then a Barrett reduction.
std::uint32_t ReduceToRegister(Lane folded) {
    const std::uint64_t high = vgetq_lane_u64(folded, 1);
    const std::uint64_t low = vgetq_lane_u64(folded, 0);
    // folded * x^32 = high * x^96 + low * x^32, and x^96 goes to x^96 mod P: 96 bits.
    const Lane below96 = veorq_u64(Multiply(high, XPowModP(96)), MakeLane(low >> 32, low << 32));
    // The 32 bits at x^64 go to x^64 mod P: 64 bits.
    const std::uint64_t below64 =
        vgetq_lane_u64(Multiply(vgetq_lane_u64(below96, 1), XPowModP(64)), 0) ^
        vgetq_lane_u64(below96, 0);
    // q = floor(floor(u / x^32) * mu / x^32) = floor(u / P); the remainder is u + q * P.
    const std::uint64_t quotient =
        vgetq_lane_u64(Multiply(below64 >> 32, BarrettQuotient()), 0) >> 32;
    const std::uint64_t product = vgetq_lane_u64(Multiply(quotient, kCrcPolynomialFull), 0);
    return static_cast<std::uint32_t>(below64 ^ product);
}

// Table masks: loaded at 16 - n they move a lane n bytes up, at 32 - n they move it 16 - n
// bytes down; an index of 16 or more makes a zero byte.
const std::uint8_t kShiftMasks[48] = {
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80,
    0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,   12,   13,   14,   15,
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};

// Takes in the last 1 to 15 bytes, which start at data. At least 16 bytes of the message lie
// before data, so the 16-byte load that ends at the message's end stays inside it.
Lane FoldTail(Lane folded, const std::uint8_t* data, std::size_t length) {
    const uint8x16_t up = vld1q_u8(kShiftMasks + 16 - length);
    const uint8x16_t down = vld1q_u8(kShiftMasks + 32 - length);
    const uint8x16_t bytes = vreinterpretq_u8_u64(folded);
    // folded * x^(8 length) + tail = overflow * x^128 + (shifted folded, then the tail).
    const Lane overflow = vreinterpretq_u64_u8(vqtbl1q_u8(bytes, down));
    const uint8x16_t last = LoadBlockBytes(data + length - 16);
    // down holds 0x80 exactly on the bytes that are not tail bytes.
    const uint8x16_t notTail = vcltzq_s8(vreinterpretq_s8_u8(down));
    const uint8x16_t rest = vbslq_u8(notTail, vqtbl1q_u8(bytes, up), last);
    return veorq_u64(Fold(overflow, FoldKeys<128>()), vreinterpretq_u64_u8(rest));
}

// Consumes the rest of a message of which at least 16 bytes are already in folded.
std::uint32_t FinishFolding(Lane folded, const std::uint8_t* data, std::size_t length) {
    const Lane keys = FoldKeys<128>();
    for (; length >= 16; length -= 16, data += 16) {
        folded = veorq_u64(Fold(folded, keys), LoadBlock(data));
    }
    if (length > 0) {
        folded = FoldTail(folded, data, length);
    }
    return ReduceToRegister(folded);
}

}  // namespace

// Four lanes of 16 bytes side by side, then one lane.
std::uint32_t CrcUpdatePmull(std::uint32_t crc, const std::uint8_t* data, std::size_t length) {
    if (length < 16) {
        return CrcUpdateSlicing16(crc, data, length);
    }
    if (length < 64) {
        const Lane first = veorq_u64(LoadBlock(data), RegisterAsBlock(crc));
        return FinishFolding(first, data + 16, length - 16);
    }
    Lane x0 = veorq_u64(LoadBlock(data), RegisterAsBlock(crc));
    Lane x1 = LoadBlock(data + 16);
    Lane x2 = LoadBlock(data + 32);
    Lane x3 = LoadBlock(data + 48);
    data += 64;
    length -= 64;
    const Lane keys512 = FoldKeys<512>();
    for (; length >= 64; length -= 64, data += 64) {
        x0 = veorq_u64(Fold(x0, keys512), LoadBlock(data));
        x1 = veorq_u64(Fold(x1, keys512), LoadBlock(data + 16));
        x2 = veorq_u64(Fold(x2, keys512), LoadBlock(data + 32));
        x3 = veorq_u64(Fold(x3, keys512), LoadBlock(data + 48));
    }
    const Lane keys128 = FoldKeys<128>();
    Lane folded = veorq_u64(Fold(x0, keys128), x1);
    folded = veorq_u64(Fold(folded, keys128), x2);
    folded = veorq_u64(Fold(folded, keys128), x3);
    return FinishFolding(folded, data, length);
}
