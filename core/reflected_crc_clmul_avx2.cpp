// Built with -mavx2 -mvpclmulqdq -mpclmul; the dispatcher calls it only on CPUs with all three
// and an operating system that saves the 256-bit registers.
#include "core/reflected_crc_fold.h"

namespace {

// Each 128-bit half is one 16-byte block; the earlier block is low.
__m256i Load256(const std::uint8_t* data) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
}

template <unsigned distance>
__m256i FoldKeys256() {
    return _mm256_broadcastsi128_si256(ReflectedFoldKeys128<distance>());
}

__m256i Fold256(__m256i lanes, __m256i keys) {
    return _mm256_xor_si256(_mm256_clmulepi64_epi128(lanes, keys, 0x00),
                            _mm256_clmulepi64_epi128(lanes, keys, 0x11));
}

}  // namespace

std::uint32_t ReflectedCrcUpdateClmulAvx2(std::uint32_t crc, const std::uint8_t* data,
                                          std::size_t length) {
    if (length < 128) {
        return ReflectedFoldClmul128(crc, data, length);
    }
    // Four accumulators of two lanes, 128 bytes a round; the register joins the first bytes.
    __m256i y0 = _mm256_xor_si256(Load256(data),
                                  _mm256_set_epi32(0, 0, 0, 0, 0, 0, 0, static_cast<int>(crc)));
    __m256i y1 = Load256(data + 32);
    __m256i y2 = Load256(data + 64);
    __m256i y3 = Load256(data + 96);
    data += 128;
    length -= 128;
    const __m256i keys1024 = FoldKeys256<1024>();
    for (; length >= 128; length -= 128, data += 128) {
        y0 = _mm256_xor_si256(Fold256(y0, keys1024), Load256(data));
        y1 = _mm256_xor_si256(Fold256(y1, keys1024), Load256(data + 32));
        y2 = _mm256_xor_si256(Fold256(y2, keys1024), Load256(data + 64));
        y3 = _mm256_xor_si256(Fold256(y3, keys1024), Load256(data + 96));
    }
    const __m256i keys256 = FoldKeys256<256>();
    __m256i folded = _mm256_xor_si256(Fold256(y0, keys256), y1);
    folded = _mm256_xor_si256(Fold256(folded, keys256), y2);
    folded = _mm256_xor_si256(Fold256(folded, keys256), y3);
    for (; length >= 32; length -= 32, data += 32) {
        folded = _mm256_xor_si256(Fold256(folded, keys256), Load256(data));
    }
    const __m128i lane =
        _mm_xor_si128(ReflectedFold128(_mm256_castsi256_si128(folded), ReflectedFoldKeys128<128>()),
                      _mm256_extracti128_si256(folded, 1));
    return ReflectedFinishFolding(lane, data, length);
}
