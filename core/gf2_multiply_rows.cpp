#include "core/gf2_multiply_rows.h"

#include <utility>

#include "core/cpu_features.h"

namespace {

// word * factor as its low and high words.
std::pair<std::uint64_t, std::uint64_t> ProductBitwise(std::uint64_t word, std::uint64_t factor) {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    for (unsigned bit = 0; bit < 64; ++bit) {
        if ((factor >> bit & 1) != 0) {
            low ^= word << bit;
            high ^= bit == 0 ? 0 : word >> (64 - bit);
        }
    }
    return {low, high};
}

}  // namespace

void Gf2MultiplyRowsBitwise(std::uint64_t* first, std::uint64_t* second, std::size_t n,
                            const std::array<std::uint64_t, 4>& factors) {
    std::uint64_t firstCarry = 0;
    std::uint64_t secondCarry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto [low0, high0] = ProductBitwise(first[i], factors[0]);
        const auto [low1, high1] = ProductBitwise(second[i], factors[1]);
        const auto [low2, high2] = ProductBitwise(first[i], factors[2]);
        const auto [low3, high3] = ProductBitwise(second[i], factors[3]);
        first[i] = low0 ^ low1 ^ firstCarry;
        second[i] = low2 ^ low3 ^ secondCarry;
        firstCarry = high0 ^ high1;
        secondCarry = high2 ^ high3;
    }
    first[n] = firstCarry;
    second[n] = secondCarry;
}

std::vector<Gf2MultiplyRows> CarrylessMultiplyRowsKernels() {
    std::vector<Gf2MultiplyRows> kernels;
#ifdef QUILMAR_CRC_FOLDING
    const CpuFeatures& cpu = DetectedCpuFeatures();
    if (cpu.clmulSse) {
        kernels.push_back(Gf2MultiplyRowsClmul);
    }
    if (cpu.clmulAvx2) {
        kernels.push_back(Gf2MultiplyRowsClmulAvx2);
    }
    if (cpu.clmulAvx512) {
        kernels.push_back(Gf2MultiplyRowsClmulAvx512);
    }
#endif
    return kernels;
}

Gf2MultiplyRows CarrylessMultiplyRows() {
    static const Gf2MultiplyRows fastest = [] {
        const std::vector<Gf2MultiplyRows> kernels = CarrylessMultiplyRowsKernels();
        return kernels.empty() ? nullptr : kernels.back();
    }();
    return fastest;
}
