#pragma once

// The 128-bit lane operations of core/crc_fold128.h in PCLMULQDQ and SSE4.1, for the x86 folding
// files. In an unnamed namespace: each file keeps its own copy, compiled for its own
// instruction set.

#include <immintrin.h>

#include <cstdint>

#include "core/crc_fold128.h"

namespace {

struct ClmulOps {
    using Lane = __m128i;

    static Lane Load(const std::uint8_t* data) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
    }

    static Lane ReverseBytes(Lane lane) {
        return _mm_shuffle_epi8(
            lane, _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0));
    }

    static Lane Halves(std::uint64_t high, std::uint64_t low) {
        return _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
    }

    static Lane Xor(Lane a, Lane b) { return _mm_xor_si128(a, b); }

    static Lane Fold(Lane lane, Lane keys) {
        return _mm_xor_si128(_mm_clmulepi64_si128(lane, keys, 0x00),
                             _mm_clmulepi64_si128(lane, keys, 0x11));
    }

    static Lane Shuffle(Lane lane, Lane mask) { return _mm_shuffle_epi8(lane, mask); }

    static Lane Blend(Lane a, Lane b, Lane mask) { return _mm_blendv_epi8(a, b, mask); }

    static void Store(std::uint8_t* out, Lane lane) {
        _mm_store_si128(reinterpret_cast<__m128i*>(out), lane);
    }

    // Two folds bring lane * x^32 below x^64, then a Barrett reduction.
    static std::uint32_t BarrettReduce(Lane lane) {
        // High half: x^96 mod P (lane * x^32 puts it at x^96); low half: x^64 mod P.
        const __m128i keys = Halves(XPowModP(96), XPowModP(64));
        const __m128i below96 = _mm_xor_si128(_mm_clmulepi64_si128(lane, keys, 0x11),
                                              _mm_slli_si128(_mm_move_epi64(lane), 4));
        const __m128i below64 =
            _mm_xor_si128(_mm_clmulepi64_si128(below96, keys, 0x01), _mm_move_epi64(below96));
        // q = floor(floor(u / x^32) * mu / x^32) = floor(u / P); the remainder is u + q * P.
        const __m128i barrett = Halves(kMsbCrcPolynomialFull, BarrettQuotient());
        const __m128i quotient =
            _mm_srli_epi64(_mm_clmulepi64_si128(_mm_srli_epi64(below64, 32), barrett, 0x00), 32);
        const __m128i product = _mm_clmulepi64_si128(quotient, barrett, 0x10);
        return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_xor_si128(below64, product)));
    }
};

template <class Order>
using ClmulFold128 = Fold128<ClmulOps, Order>;

}  // namespace
