#pragma once

// The 128-bit carry-less-multiply folding shared by the three folding paths. Included only by
// their translation units; every function is static, so each file keeps its own copy in its
// own instruction set (a single shared inline copy might be the AVX-512 one).
//
// A 16-byte block is byte-swapped so that bit i of the register is the coefficient of x^i
// with the block's first bit highest: the message as the checksum sees it. The register then
// always holds a polynomial congruent, mod P, to all the message consumed so far; the checksum
// of that message is (polynomial * x^32) mod P.

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "core/crc_paths.h"
#include "core/crc_polynomial_math.h"

// Multipliers that move a 128-bit lane on by distance bits: the low half goes with
// x^distance mod P, the high half with x^(distance + 64) mod P.
template <unsigned distance>
static inline __m128i FoldKeys128() {
    return _mm_set_epi64x(XPowModP(distance + 64), XPowModP(distance));
}

static inline __m128i ByteSwap128(__m128i v) {
    return _mm_shuffle_epi8(v, _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0));
}

static inline __m128i LoadBlock128(const std::uint8_t* data) {
    return ByteSwap128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data)));
}

// lane * x^distance, reduced to 96 bits by the keys.
static inline __m128i Fold128(__m128i lane, __m128i keys) {
    return _mm_xor_si128(_mm_clmulepi64_si128(lane, keys, 0x00),
                         _mm_clmulepi64_si128(lane, keys, 0x11));
}

// The register in the first four message bytes, as the table loop puts it.
static inline __m128i RegisterAsBlock128(std::uint32_t crc) {
    return _mm_set_epi32(static_cast<int>(crc), 0, 0, 0);
}

// (folded * x^32) mod P: two folds bring it below x^64, then a Barrett reduction.
static inline std::uint32_t ReduceToRegister(__m128i folded) {
    // High half: x^96 mod P (folded * x^32 puts it at x^96); low half: x^64 mod P.
    const __m128i keys = _mm_set_epi64x(XPowModP(96), XPowModP(64));
    const __m128i below96 = _mm_xor_si128(_mm_clmulepi64_si128(folded, keys, 0x11),
                                          _mm_slli_si128(_mm_move_epi64(folded), 4));
    const __m128i below64 =
        _mm_xor_si128(_mm_clmulepi64_si128(below96, keys, 0x01), _mm_move_epi64(below96));
    // q = floor(floor(u / x^32) * mu / x^32) = floor(u / P); the remainder is u + q * P.
    const __m128i barrett = _mm_set_epi64x(static_cast<long long>(kCrcPolynomialFull),
                                           static_cast<long long>(BarrettQuotient()));
    const __m128i quotient =
        _mm_srli_epi64(_mm_clmulepi64_si128(_mm_srli_epi64(below64, 32), barrett, 0x00), 32);
    const __m128i product = _mm_clmulepi64_si128(quotient, barrett, 0x10);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_xor_si128(below64, product)));
}

// Pshufb masks: loaded at 16 - n they move a lane n bytes up, at 32 - n they move it 16 - n
// bytes down; a set top bit makes a zero byte.
alignas(16) static const std::uint8_t kShiftMasks[48] = {
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80,
    0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,   12,   13,   14,   15,
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};

// Takes in the last 1 to 15 bytes, which start at data. At least 16 bytes of the message lie
// before data, so the 16-byte load that ends at the message's end stays inside it.
static inline __m128i FoldTail(__m128i folded, const std::uint8_t* data, std::size_t length) {
    const auto* masks = kShiftMasks;
    const __m128i up = _mm_loadu_si128(reinterpret_cast<const __m128i*>(masks + 16 - length));
    const __m128i down = _mm_loadu_si128(reinterpret_cast<const __m128i*>(masks + 32 - length));
    // folded * x^(8 length) + tail = overflow * x^128 + (shifted folded, then the tail).
    const __m128i overflow = _mm_shuffle_epi8(folded, down);
    const __m128i last = LoadBlock128(data + length - 16);
    // down has its top bits set exactly on the bytes that are not tail bytes.
    const __m128i rest = _mm_blendv_epi8(last, _mm_shuffle_epi8(folded, up), down);
    return _mm_xor_si128(Fold128(overflow, FoldKeys128<128>()), rest);
}

// Consumes the rest of a message of which at least 16 bytes are already in folded.
static inline std::uint32_t FinishFolding(__m128i folded, const std::uint8_t* data,
                                          std::size_t length) {
    const __m128i keys = FoldKeys128<128>();
    for (; length >= 16; length -= 16, data += 16) {
        folded = _mm_xor_si128(Fold128(folded, keys), LoadBlock128(data));
    }
    if (length > 0) {
        folded = FoldTail(folded, data, length);
    }
    return ReduceToRegister(folded);
}

// The whole 128-bit algorithm: four lanes of 16 bytes side by side, then one lane.
static inline std::uint32_t CrcFoldClmul128(std::uint32_t crc, const std::uint8_t* data,
                                            std::size_t length) {
    if (length < 16) {
        return CrcUpdateSlicing16(crc, data, length);
    }
    if (length < 64) {
        const __m128i first = _mm_xor_si128(LoadBlock128(data), RegisterAsBlock128(crc));
        return FinishFolding(first, data + 16, length - 16);
    }
    __m128i x0 = _mm_xor_si128(LoadBlock128(data), RegisterAsBlock128(crc));
    __m128i x1 = LoadBlock128(data + 16);
    __m128i x2 = LoadBlock128(data + 32);
    __m128i x3 = LoadBlock128(data + 48);
    data += 64;
    length -= 64;
    const __m128i keys512 = FoldKeys128<512>();
    for (; length >= 64; length -= 64, data += 64) {
        x0 = _mm_xor_si128(Fold128(x0, keys512), LoadBlock128(data));
        x1 = _mm_xor_si128(Fold128(x1, keys512), LoadBlock128(data + 16));
        x2 = _mm_xor_si128(Fold128(x2, keys512), LoadBlock128(data + 32));
        x3 = _mm_xor_si128(Fold128(x3, keys512), LoadBlock128(data + 48));
    }
    const __m128i keys128 = FoldKeys128<128>();
    __m128i folded = _mm_xor_si128(Fold128(x0, keys128), x1);
    folded = _mm_xor_si128(Fold128(folded, keys128), x2);
    folded = _mm_xor_si128(Fold128(folded, keys128), x3);
    return FinishFolding(folded, data, length);
}
