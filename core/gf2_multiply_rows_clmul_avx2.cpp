#include <immintrin.h>

#include "core/gf2_multiply_rows.h"

namespace {

// Four words of a row times a pair of factors (one per 128-bit lane, the same in both): the
// product of each word with the row's factor, as the four words' low halves and high halves in
// the words' order.
struct Products {
    __m256i lows;
    __m256i highs;
};

Products RowProducts(__m256i first, __m256i second, __m256i factors) {
    // Even words (0 and 2) times the first factor and the second, then the odd ones (1 and 3).
    const __m256i even = _mm256_xor_si256(_mm256_clmulepi64_epi128(first, factors, 0x00),
                                          _mm256_clmulepi64_epi128(second, factors, 0x10));
    const __m256i odd = _mm256_xor_si256(_mm256_clmulepi64_epi128(first, factors, 0x01),
                                         _mm256_clmulepi64_epi128(second, factors, 0x11));
    return {_mm256_unpacklo_epi64(even, odd), _mm256_unpackhi_epi64(even, odd)};
}

// The new row's four words: each word's low half with the high half of the word below it, the
// lowest word's from carry (its word 0); carry becomes the top word's high half.
__m256i WithCarry(const Products& products, __m256i& carry) {
    const __m256i highsUp = _mm256_permute4x64_epi64(products.highs, 0x93);  // (3, 0, 1, 2)
    const __m256i below = _mm256_blend_epi32(highsUp, carry, 0x03);
    carry = highsUp;
    return _mm256_xor_si256(products.lows, below);
}

}  // namespace

// VPCLMULQDQ on 256-bit registers: four words of each row at a time, the rest by the 128-bit
// kernel, to whose lowest words the carries out of the four-word part are added (the product
// is linear in the rows).
void Gf2MultiplyRowsClmulAvx2(std::uint64_t* first, std::uint64_t* second, std::size_t n,
                              const std::array<std::uint64_t, 4>& factors) {
    const auto factorPair = [&](std::size_t ofFirst) {
        const auto ofA = static_cast<long long>(factors[ofFirst]);
        const auto ofB = static_cast<long long>(factors[ofFirst + 1]);
        return _mm256_set_epi64x(ofB, ofA, ofB, ofA);
    };
    const __m256i toFirst = factorPair(0);
    const __m256i toSecond = factorPair(2);
    __m256i firstCarry = _mm256_setzero_si256();
    __m256i secondCarry = _mm256_setzero_si256();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        auto* firstWords = reinterpret_cast<__m256i*>(first + i);
        auto* secondWords = reinterpret_cast<__m256i*>(second + i);
        const __m256i a = _mm256_loadu_si256(firstWords);
        const __m256i b = _mm256_loadu_si256(secondWords);
        _mm256_storeu_si256(firstWords, WithCarry(RowProducts(a, b, toFirst), firstCarry));
        _mm256_storeu_si256(secondWords, WithCarry(RowProducts(a, b, toSecond), secondCarry));
    }
    Gf2MultiplyRowsClmul(first + i, second + i, n - i, factors);
    const auto addCarry = [](std::uint64_t* word, __m256i carry) {
        const __m128i sum = _mm_xor_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(word)),
                                          _mm256_castsi256_si128(carry));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(word), sum);
    };
    addCarry(first + i, firstCarry);
    addCarry(second + i, secondCarry);
}
