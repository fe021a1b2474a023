#include <immintrin.h>

#include "core/gf2_multiply_rows.h"

// VPCLMULQDQ on 512-bit registers: eight words of each row at a time, as the 256-bit kernel
// takes four, which takes the rest; the carries out of the eight-word part go to its lowest
// words (the product is linear in the rows).
void Gf2MultiplyRowsClmulAvx512(std::uint64_t* first, std::uint64_t* second, std::size_t n,
                                const std::array<std::uint64_t, 4>& factors) {
    const auto factorPair = [&](std::size_t ofFirst) {
        const auto ofA = static_cast<long long>(factors[ofFirst]);
        const auto ofB = static_cast<long long>(factors[ofFirst + 1]);
        return _mm512_set_epi64(ofB, ofA, ofB, ofA, ofB, ofA, ofB, ofA);
    };
    // Word i of (a, b) is a's for i < 8, else b's i - 8.
    const __m512i lowHalves = _mm512_set_epi64(14, 6, 12, 4, 10, 2, 8, 0);
    const __m512i highHalves = _mm512_set_epi64(15, 7, 13, 5, 11, 3, 9, 1);
    const __m512i oneWordUp = _mm512_set_epi64(14, 13, 12, 11, 10, 9, 8, 7);
    // Each word times its row's factor: the even words' products (one per 128-bit lane) and the
    // odd ones', as the eight words' low halves and high halves in the words' order; each high
    // half goes to the word above, the lowest word's from the last block's top.
    const auto newRow = [&](__m512i a, __m512i b, __m512i factorsOf, __m512i& highs) {
        const __m512i even = _mm512_xor_si512(_mm512_clmulepi64_epi128(a, factorsOf, 0x00),
                                              _mm512_clmulepi64_epi128(b, factorsOf, 0x10));
        const __m512i odd = _mm512_xor_si512(_mm512_clmulepi64_epi128(a, factorsOf, 0x01),
                                             _mm512_clmulepi64_epi128(b, factorsOf, 0x11));
        const __m512i lows = _mm512_permutex2var_epi64(even, lowHalves, odd);
        const __m512i newHighs = _mm512_permutex2var_epi64(even, highHalves, odd);
        const __m512i below = _mm512_permutex2var_epi64(highs, oneWordUp, newHighs);
        highs = newHighs;
        return _mm512_xor_si512(lows, below);
    };
    const __m512i toFirst = factorPair(0);
    const __m512i toSecond = factorPair(2);
    __m512i firstHighs = _mm512_setzero_si512();
    __m512i secondHighs = _mm512_setzero_si512();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m512i a = _mm512_loadu_si512(first + i);
        const __m512i b = _mm512_loadu_si512(second + i);
        _mm512_storeu_si512(first + i, newRow(a, b, toFirst, firstHighs));
        _mm512_storeu_si512(second + i, newRow(a, b, toSecond, secondHighs));
    }
    Gf2MultiplyRowsClmulAvx2(first + i, second + i, n - i, factors);
    const auto addCarry = [](std::uint64_t* word, __m512i highs) {
        std::uint64_t words[8];
        _mm512_storeu_si512(words, highs);
        *word ^= words[7];
    };
    addCarry(first + i, firstHighs);
    addCarry(second + i, secondHighs);
}
