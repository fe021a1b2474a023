#include <immintrin.h>

#include "core/gf2_multiply_word.h"

// Two words of a at a time: their products overlap in the middle word, and the top word of the
// second is carried into the next pair's first.
void Gf2MultiplyAddWordClmul(std::uint64_t* out, const std::uint64_t* a, std::size_t n,
                             std::uint64_t m) {
    const __m128i factor = _mm_set_epi64x(0, static_cast<long long>(m));
    __m128i carry = _mm_setzero_si128();
    std::size_t i = 0;
    for (; i + 2 <= n; i += 2) {
        const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i first = _mm_clmulepi64_si128(words, factor, 0x00);
        const __m128i second = _mm_clmulepi64_si128(words, factor, 0x01);
        const __m128i low = _mm_xor_si128(_mm_xor_si128(first, _mm_slli_si128(second, 8)), carry);
        carry = _mm_srli_si128(second, 8);
        __m128i* to = reinterpret_cast<__m128i*>(out + i);
        _mm_storeu_si128(to, _mm_xor_si128(_mm_loadu_si128(to), low));
    }
    if (i < n) {
        const __m128i word = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + i));
        const __m128i low = _mm_xor_si128(_mm_clmulepi64_si128(word, factor, 0x00), carry);
        __m128i* to = reinterpret_cast<__m128i*>(out + i);
        _mm_storeu_si128(to, _mm_xor_si128(_mm_loadu_si128(to), low));
    } else {
        __m128i* to = reinterpret_cast<__m128i*>(out + i);
        _mm_storel_epi64(to, _mm_xor_si128(_mm_loadl_epi64(to), carry));
    }
}
