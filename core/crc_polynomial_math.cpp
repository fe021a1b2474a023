#include "core/crc_polynomial_math.h"

#include <array>

namespace {

// Entry k is x^(2^k) mod P, each the square of the one before.
constexpr auto kSquarings = []() consteval {
    std::array<std::uint32_t, 64> powers{};
    powers[0] = 2;  // x
    for (std::size_t k = 1; k < powers.size(); ++k) {
        powers[k] = MultiplyModP(powers[k - 1], powers[k - 1]);
    }
    return powers;
}
();

}  // namespace

std::uint32_t XPowModPRuntime(std::uint64_t n) {
    std::uint32_t power = 1;
    for (std::size_t k = 0; n != 0; ++k, n >>= 1) {
        if ((n & 1) != 0) {
            power = MultiplyModP(power, kSquarings[k]);
        }
    }
    return power;
}

std::uint32_t XPowModGenerator(std::uint64_t n, std::uint32_t polynomial) {
    std::uint32_t power = 1;
    std::uint32_t square = 2;  // x^(2^k) mod P at bit k of n
    for (; n != 0; n >>= 1) {
        if ((n & 1) != 0) {
            power = MultiplyModGenerator(power, square, polynomial);
        }
        square = MultiplyModGenerator(square, square, polynomial);
    }
    return power;
}
