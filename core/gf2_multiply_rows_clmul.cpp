#include <immintrin.h>

#include "core/gf2_multiply_rows.h"

// A word of each row in one register: the four products come from its two halves, and each new
// row's high word is carried into its next.
void Gf2MultiplyRowsClmul(std::uint64_t* first, std::uint64_t* second, std::size_t n,
                          const std::array<std::uint64_t, 4>& factors) {
    const auto factorPair = [&](std::size_t ofFirst) {
        return _mm_set_epi64x(static_cast<long long>(factors[ofFirst + 1]),
                              static_cast<long long>(factors[ofFirst]));
    };
    const __m128i toFirst = factorPair(0);
    const __m128i toSecond = factorPair(2);
    const auto store = [&](std::size_t i, __m128i words) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(first + i), words);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(second + i), _mm_unpackhi_epi64(words, words));
    };
    __m128i carry = _mm_setzero_si128();  // low: the first row's, high: the second's
    for (std::size_t i = 0; i < n; ++i) {
        const __m128i words =
            _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(first + i)),
                               _mm_loadl_epi64(reinterpret_cast<const __m128i*>(second + i)));
        const __m128i newFirst = _mm_xor_si128(_mm_clmulepi64_si128(words, toFirst, 0x00),
                                               _mm_clmulepi64_si128(words, toFirst, 0x11));
        const __m128i newSecond = _mm_xor_si128(_mm_clmulepi64_si128(words, toSecond, 0x00),
                                                _mm_clmulepi64_si128(words, toSecond, 0x11));
        store(i, _mm_xor_si128(_mm_unpacklo_epi64(newFirst, newSecond), carry));
        carry = _mm_unpackhi_epi64(newFirst, newSecond);
    }
    store(n, carry);
}
