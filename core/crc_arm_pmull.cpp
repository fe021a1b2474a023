// Built with PMULL (+crypto); the dispatcher calls it only where the kernel reports it.
//
// The carry-less-multiply folding of the x86 paths (core/crc_fold128.h), in Advanced SIMD: the
// engine's generator most significant bit first, and any generator in either order.
#include <arm_neon.h>

#include "core/crc_fold128.h"

namespace {

struct PmullOps {
    // Element 0 holds bytes 0 to 7, element 1 bytes 8 to 15.
    using Lane = uint64x2_t;

    static Lane Load(const std::uint8_t* data) { return vreinterpretq_u64_u8(vld1q_u8(data)); }

    static Lane ReverseBytes(Lane lane) {
        static const std::uint8_t kReverse[16] = {15, 14, 13, 12, 11, 10, 9, 8,
                                                  7,  6,  5,  4,  3,  2,  1, 0};
        return Shuffle(lane, Load(kReverse));
    }

    static Lane Halves(std::uint64_t high, std::uint64_t low) {
        return vcombine_u64(vcreate_u64(low), vcreate_u64(high));
    }

    static Lane Xor(Lane a, Lane b) { return veorq_u64(a, b); }

    static Lane Fold(Lane lane, Lane keys) {
        const poly64x2_t l = vreinterpretq_p64_u64(lane);
        const poly64x2_t k = vreinterpretq_p64_u64(keys);
        return veorq_u64(Multiply(vgetq_lane_u64(lane, 0), vgetq_lane_u64(keys, 0)),
                         vreinterpretq_u64_p128(vmull_high_p64(l, k)));
    }

    // An index of 16 or more makes a zero byte, as a set top bit does.
    static Lane Shuffle(Lane lane, Lane mask) {
        return vreinterpretq_u64_u8(vqtbl1q_u8(vreinterpretq_u8_u64(lane), Bytes(mask)));
    }

    static Lane Blend(Lane a, Lane b, Lane mask) {
        const uint8x16_t topBitSet = vcltzq_s8(vreinterpretq_s8_u64(mask));
        return vreinterpretq_u64_u8(vbslq_u8(topBitSet, Bytes(b), Bytes(a)));
    }

    static void Store(std::uint8_t* out, Lane lane) { vst1q_u8(out, Bytes(lane)); }

    // Two folds bring lane * x^32 below x^64, then a Barrett reduction.
    static std::uint32_t BarrettReduce(Lane lane) {
        const std::uint64_t high = vgetq_lane_u64(lane, 1);
        const std::uint64_t low = vgetq_lane_u64(lane, 0);
        // lane * x^32 = high * x^96 + low * x^32, and x^96 goes to x^96 mod P: 96 bits.
        const Lane below96 = veorq_u64(Multiply(high, XPowModP(96)), Halves(low >> 32, low << 32));
        // The 32 bits at x^64 go to x^64 mod P: 64 bits.
        const std::uint64_t below64 =
            vgetq_lane_u64(Multiply(vgetq_lane_u64(below96, 1), XPowModP(64)), 0) ^
            vgetq_lane_u64(below96, 0);
        // q = floor(floor(u / x^32) * mu / x^32) = floor(u / P); the remainder is u + q * P.
        const std::uint64_t quotient =
            vgetq_lane_u64(Multiply(below64 >> 32, BarrettQuotient()), 0) >> 32;
        const std::uint64_t product = vgetq_lane_u64(Multiply(quotient, kMsbCrcPolynomialFull), 0);
        return static_cast<std::uint32_t>(below64 ^ product);
    }

  private:
    static uint8x16_t Bytes(Lane lane) { return vreinterpretq_u8_u64(lane); }

    // The carry-less product of two polynomials of degree below 64.
    static Lane Multiply(std::uint64_t a, std::uint64_t b) {
        return vreinterpretq_u64_p128(vmull_p64(a, b));
    }
};

template <class Order>
using PmullFold128 = Fold128<PmullOps, Order>;

}  // namespace

std::uint32_t MsbCrcUpdatePmull(std::uint32_t crc, const std::uint8_t* data, std::size_t length) {
    return PmullFold128<MsbOrder>(MsbOrder{}).Update(crc, data, length);
}

std::uint32_t AnyGeneratorCrcUpdatePmull(const GeneratorConstants& generator, unsigned wordSize,
                                         std::uint32_t crc, const std::uint8_t* data,
                                         std::size_t length) {
    return UpdateAnyGenerator<PmullFold128>(generator, wordSize, crc, data, length);
}
