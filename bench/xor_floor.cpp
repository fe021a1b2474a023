// Built with -mavx2; the benchmark registers it only where the CPU has AVX2.
#include "bench/xor_floor.h"

#include <immintrin.h>

std::uint64_t XorReduceAvx2(const std::uint8_t* data, std::size_t length) {
    // Four independent accumulators, so the loads and not the exclusive-ors set the pace.
    __m256i a0 = _mm256_setzero_si256(), a1 = a0, a2 = a0, a3 = a0;
    for (std::size_t i = 0; i < length; i += kXorRoundBytes) {
        const auto* block = reinterpret_cast<const __m256i*>(data + i);
        a0 = _mm256_xor_si256(a0, _mm256_loadu_si256(block));
        a1 = _mm256_xor_si256(a1, _mm256_loadu_si256(block + 1));
        a2 = _mm256_xor_si256(a2, _mm256_loadu_si256(block + 2));
        a3 = _mm256_xor_si256(a3, _mm256_loadu_si256(block + 3));
    }
    const __m256i all = _mm256_xor_si256(_mm256_xor_si256(a0, a1), _mm256_xor_si256(a2, a3));
    const __m128i half =
        _mm_xor_si128(_mm256_castsi256_si128(all), _mm256_extracti128_si256(all, 1));
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(half) ^ _mm_extract_epi64(half, 1));
}
