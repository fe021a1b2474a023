// Built with -mpclmul -msse4.1; called only on CPUs that have both.
#include <immintrin.h>

#include "core/crc_fold_any_generator.h"

namespace {

// Lanes folded side by side, which keeps the multiplier busy while each waits for its product.
constexpr std::size_t kLanes = 8;

// Bytes in message order to a lane, and back: most significant bit first, the first byte
// belongs at the top of the lane; reflected, at its bottom, as it lies.
__m128i SwapForOrder(__m128i bytes, bool reflected) {
    if (reflected) {
        return bytes;
    }
    return _mm_shuffle_epi8(bytes,
                            _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0));
}

__m128i LoadBlock(const std::uint8_t* data, bool reflected) {
    return SwapForOrder(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data)), reflected);
}

// lane moved on by the keys' distance, plus next.
__m128i FoldInto(__m128i lane, __m128i keys, __m128i next) {
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(lane, keys, 0x00),
                                       _mm_clmulepi64_si128(lane, keys, 0x11)),
                         next);
}

__m128i Keys(std::uint64_t high, std::uint64_t low) {
    return _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
}

}  // namespace

void FoldAnyGeneratorClmulSse(bool reflected, const AnyGeneratorFoldKeys& keys, std::uint32_t crc,
                              const std::uint8_t* data, std::size_t length, std::uint8_t* lane) {
    // The register meets the first four message bytes: on top of the lane for the most
    // significant bit first, at its bottom reflected.
    const __m128i start = reflected ? Keys(0, crc) : Keys(static_cast<std::uint64_t>(crc) << 32, 0);
    // A plain array: this file instantiates no library template (core/crc_paths.h says why).
    __m128i lanes[kLanes];
    for (std::size_t i = 0; i < kLanes; ++i) {
        lanes[i] = LoadBlock(data + 16 * i, reflected);
    }
    lanes[0] = _mm_xor_si128(lanes[0], start);
    data += 128;
    length -= 128;
    const __m128i by1024 = Keys(keys.high1024, keys.low1024);
    for (; length >= 128; length -= 128, data += 128) {
        for (std::size_t i = 0; i < kLanes; ++i) {
            lanes[i] = FoldInto(lanes[i], by1024, LoadBlock(data + 16 * i, reflected));
        }
    }
    const __m128i by128 = Keys(keys.high128, keys.low128);
    __m128i folded = lanes[0];
    for (std::size_t i = 1; i < kLanes; ++i) {
        folded = FoldInto(folded, by128, lanes[i]);
    }
    for (; length >= 16; length -= 16, data += 16) {
        folded = FoldInto(folded, by128, LoadBlock(data, reflected));
    }
    // The lane holds a polynomial congruent to the message so far: as 16 bytes in message order
    // it has the same CRC from a zero register.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lane), SwapForOrder(folded, reflected));
}
