// Built with -mvpclmulqdq and AVX-512 F, BW, VL; called only on CPUs that have them.
#include <immintrin.h>

#include "core/crc_fold_any_generator.h"

namespace {

// The zero-masking forms of broadcast and extract: the plain ones start from an undefined
// register, which GCC 12 reports as a possibly uninitialised value.
__m512i Broadcast512(__m128i lane) {
    return _mm512_maskz_broadcast_i32x4(0xFFFF, lane);
}

// 512-bit lanes folded side by side, each four 128-bit lanes of consecutive blocks.
constexpr std::size_t kLanes = 4;

// As in the 128-bit folding: the first byte of each block belongs at the top of its 128 bits
// for the most significant bit first, at the bottom reflected.
__m128i ReverseMask() {
    return _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
}

__m512i Load(const std::uint8_t* data, bool reflected) {
    const __m512i blocks = _mm512_loadu_si512(data);
    return reflected ? blocks : _mm512_shuffle_epi8(blocks, Broadcast512(ReverseMask()));
}

__m128i Load128(const std::uint8_t* data, bool reflected) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
    return reflected ? block : _mm_shuffle_epi8(block, ReverseMask());
}

__m128i Keys(std::uint64_t high, std::uint64_t low) {
    return _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
}

// Every 128-bit lane moved on by the keys' distance, plus next.
__m512i FoldInto(__m512i lanes, __m512i keys, __m512i next) {
    return _mm512_ternarylogic_epi64(_mm512_clmulepi64_epi128(lanes, keys, 0x00),
                                     _mm512_clmulepi64_epi128(lanes, keys, 0x11), next, 0x96);
}

__m128i FoldInto128(__m128i lane, __m128i keys, __m128i next) {
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(lane, keys, 0x00),
                                       _mm_clmulepi64_si128(lane, keys, 0x11)),
                         next);
}

}  // namespace

void FoldAnyGeneratorClmulAvx512(bool reflected, const AnyGeneratorFoldKeys& keys,
                                 std::uint32_t crc, const std::uint8_t* data, std::size_t length,
                                 std::uint8_t* lane) {
    // The register meets the first four message bytes, in the first 128-bit lane.
    const __m128i start = reflected ? Keys(0, crc) : Keys(static_cast<std::uint64_t>(crc) << 32, 0);
    // A plain array: this file instantiates no library template (core/crc_paths.h says why).
    __m512i lanes[kLanes];
    for (std::size_t i = 0; i < kLanes; ++i) {
        lanes[i] = Load(data + 64 * i, reflected);
    }
    lanes[0] = _mm512_xor_si512(lanes[0], _mm512_zextsi128_si512(start));
    data += 256;
    length -= 256;
    const __m512i by2048 = Broadcast512(Keys(keys.high2048, keys.low2048));
    for (; length >= 256; length -= 256, data += 256) {
        for (std::size_t i = 0; i < kLanes; ++i) {
            lanes[i] = FoldInto(lanes[i], by2048, Load(data + 64 * i, reflected));
        }
    }
    const __m512i by512 = Broadcast512(Keys(keys.high512, keys.low512));
    __m512i folded = lanes[0];
    for (std::size_t i = 1; i < kLanes; ++i) {
        folded = FoldInto(folded, by512, lanes[i]);
    }
    for (; length >= 64; length -= 64, data += 64) {
        folded = FoldInto(folded, by512, Load(data, reflected));
    }
    // The four 128-bit lanes, earliest first, each 128 bits before the next.
    const __m128i by128 = Keys(keys.high128, keys.low128);
    __m128i last = _mm512_maskz_extracti32x4_epi32(0xF, folded, 0);
    last = FoldInto128(last, by128, _mm512_maskz_extracti32x4_epi32(0xF, folded, 1));
    last = FoldInto128(last, by128, _mm512_maskz_extracti32x4_epi32(0xF, folded, 2));
    last = FoldInto128(last, by128, _mm512_maskz_extracti32x4_epi32(0xF, folded, 3));
    for (; length >= 16; length -= 16, data += 16) {
        last = FoldInto128(last, by128, Load128(data, reflected));
    }
    // As 16 bytes in message order, the lane has the same CRC from a zero register.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lane),
                     reflected ? last : _mm_shuffle_epi8(last, ReverseMask()));
}
