// Built with -mavx512f -mavx512bw -mavx512vl -mvpclmulqdq -mpclmul; the dispatcher calls it
// only on CPUs with all of them and an operating system that saves the 512-bit registers.
#include "core/reflected_crc_fold.h"

namespace {

// The zero-masking forms of broadcast and extract: the plain ones start from an undefined
// register, which GCC 12 reports as a possibly uninitialised value.
__m512i Broadcast512(__m128i lane) {
    return _mm512_maskz_broadcast_i32x4(0xFFFF, lane);
}

template <int index>
__m128i Quarter(__m512i lanes) {
    return _mm512_maskz_extracti32x4_epi32(0xF, lanes, index);
}

// Each 128-bit quarter is one 16-byte block; the earliest is lowest.
__m512i Load512(const std::uint8_t* data) {
    return _mm512_loadu_si512(data);
}

template <unsigned distance>
__m512i FoldKeys512() {
    return Broadcast512(ReflectedFoldKeys128<distance>());
}

// lanes * x^distance + next, in one three-way exclusive-or.
__m512i FoldInto512(__m512i lanes, __m512i keys, __m512i next) {
    return _mm512_ternarylogic_epi64(_mm512_clmulepi64_epi128(lanes, keys, 0x00),
                                     _mm512_clmulepi64_epi128(lanes, keys, 0x11), next, 0x96);
}

}  // namespace

std::uint32_t ReflectedCrcUpdateClmulAvx512(std::uint32_t crc, const std::uint8_t* data,
                                            std::size_t length) {
    if (length < 256) {
        return ReflectedFoldClmul128(crc, data, length);
    }
    // Four accumulators of four lanes, 256 bytes a round; the register joins the first bytes.
    __m512i z0 = _mm512_xor_si512(
        Load512(data),
        _mm512_inserti32x4(_mm512_setzero_si512(), _mm_cvtsi32_si128(static_cast<int>(crc)), 0));
    __m512i z1 = Load512(data + 64);
    __m512i z2 = Load512(data + 128);
    __m512i z3 = Load512(data + 192);
    data += 256;
    length -= 256;
    const __m512i keys2048 = FoldKeys512<2048>();
    for (; length >= 256; length -= 256, data += 256) {
        z0 = FoldInto512(z0, keys2048, Load512(data));
        z1 = FoldInto512(z1, keys2048, Load512(data + 64));
        z2 = FoldInto512(z2, keys2048, Load512(data + 128));
        z3 = FoldInto512(z3, keys2048, Load512(data + 192));
    }
    const __m512i keys512 = FoldKeys512<512>();
    __m512i folded =
        FoldInto512(FoldInto512(FoldInto512(z0, keys512, z1), keys512, z2), keys512, z3);
    for (; length >= 64; length -= 64, data += 64) {
        folded = FoldInto512(folded, keys512, Load512(data));
    }
    const __m128i keys128 = ReflectedFoldKeys128<128>();
    __m128i lane = Quarter<0>(folded);
    lane = _mm_xor_si128(ReflectedFold128(lane, keys128), Quarter<1>(folded));
    lane = _mm_xor_si128(ReflectedFold128(lane, keys128), Quarter<2>(folded));
    lane = _mm_xor_si128(ReflectedFold128(lane, keys128), Quarter<3>(folded));
    return ReflectedFinishFolding(lane, data, length);
}
