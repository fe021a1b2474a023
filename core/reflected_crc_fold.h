#pragma once

// The 128-bit carry-less-multiply folding for the reflected CRC, shared by its three folding
// paths. Included only by their translation units; every function is static, so each file
// keeps its own copy in its own instruction set.
//
// A 16-byte block is loaded as it lies: in the reflected order the message's first bit is bit 0
// of its first byte, so the lane holds x^(127 - k) at bit k without any byte swap. The lane then
// always holds a polynomial congruent, mod P, to all the message consumed so far, which makes
// it a 16-byte message of its own with the same checksum from a zero register.

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "core/reflected_crc_paths.h"
#include "core/reflected_fold_keys.h"

// Multipliers that move a lane on by distance bits. The low half holds the earlier 64 bits,
// which lie distance + 64 bits before the end, the high half the later ones.
template <unsigned distance>
static inline __m128i ReflectedFoldKeys128() {
    return _mm_set_epi64x(static_cast<long long>(ReflectedFoldKey(distance - 32)),
                          static_cast<long long>(ReflectedFoldKey(distance + 32)));
}

static inline __m128i ReflectedLoad128(const std::uint8_t* data) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
}

// lane * x^distance, reduced to 96 bits by the keys.
static inline __m128i ReflectedFold128(__m128i lane, __m128i keys) {
    return _mm_xor_si128(_mm_clmulepi64_si128(lane, keys, 0x00),
                         _mm_clmulepi64_si128(lane, keys, 0x11));
}

// Consumes the rest of a message, of which the lane holds everything before data: the lane
// and then the last 0 to 15 bytes run through slicing-by-16, once per call.
static inline std::uint32_t ReflectedFinishFolding(__m128i lane, const std::uint8_t* data,
                                                   std::size_t length) {
    const __m128i keys = ReflectedFoldKeys128<128>();
    for (; length >= 16; length -= 16, data += 16) {
        lane = _mm_xor_si128(ReflectedFold128(lane, keys), ReflectedLoad128(data));
    }
    alignas(16) std::uint8_t folded[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(folded), lane);
    const std::uint32_t crc = ReflectedCrcUpdateSlicing16(0, folded, sizeof folded);
    return ReflectedCrcUpdateSlicing16(crc, data, length);
}

// The whole 128-bit algorithm: four lanes of 16 bytes side by side, then one lane.
static inline std::uint32_t ReflectedFoldClmul128(std::uint32_t crc, const std::uint8_t* data,
                                                  std::size_t length) {
    if (length < 64) {
        return ReflectedCrcUpdateSlicing16(crc, data, length);
    }
    // The register meets the first four message bytes, as the table loop has it.
    __m128i x0 = _mm_xor_si128(ReflectedLoad128(data), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x1 = ReflectedLoad128(data + 16);
    __m128i x2 = ReflectedLoad128(data + 32);
    __m128i x3 = ReflectedLoad128(data + 48);
    data += 64;
    length -= 64;
    const __m128i keys512 = ReflectedFoldKeys128<512>();
    for (; length >= 64; length -= 64, data += 64) {
        x0 = _mm_xor_si128(ReflectedFold128(x0, keys512), ReflectedLoad128(data));
        x1 = _mm_xor_si128(ReflectedFold128(x1, keys512), ReflectedLoad128(data + 16));
        x2 = _mm_xor_si128(ReflectedFold128(x2, keys512), ReflectedLoad128(data + 32));
        x3 = _mm_xor_si128(ReflectedFold128(x3, keys512), ReflectedLoad128(data + 48));
    }
    const __m128i keys128 = ReflectedFoldKeys128<128>();
    __m128i lane = _mm_xor_si128(ReflectedFold128(x0, keys128), x1);
    lane = _mm_xor_si128(ReflectedFold128(lane, keys128), x2);
    lane = _mm_xor_si128(ReflectedFold128(lane, keys128), x3);
    return ReflectedFinishFolding(lane, data, length);
}
