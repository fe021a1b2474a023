#include "core/gf2_multiply_word.h"

#include "core/cpu_features.h"

void Gf2MultiplyAddWordBitwise(std::uint64_t* out, const std::uint64_t* a, std::size_t n,
                               std::uint64_t m) {
    for (std::size_t i = 0; i < n; ++i) {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        for (unsigned bit = 0; bit < 64; ++bit) {
            if ((m >> bit & 1) != 0) {
                low ^= a[i] << bit;
                high ^= bit == 0 ? 0 : a[i] >> (64 - bit);
            }
        }
        out[i] ^= low;
        out[i + 1] ^= high;
    }
}

Gf2MultiplyAddWord CarrylessMultiplyAddWord() {
#ifdef QUILMAR_CRC_FOLDING
    if (DetectedCpuFeatures().clmulSse) {
        return Gf2MultiplyAddWordClmul;
    }
#endif
    return nullptr;
}
