#include "core/crc_polynomial_math.h"

namespace {

constexpr SquaringsOfX kSquarings = MakeSquaringsOfX(kMsbCrcPolynomial);

}  // namespace

std::uint32_t XPowModPRuntime(std::uint64_t n) {
    return XPowModFromSquarings(n, kSquarings, kMsbCrcPolynomial);
}

std::uint32_t XPowModFromSquarings(std::uint64_t n, const SquaringsOfX& squarings,
                                   std::uint32_t polynomial) {
    std::uint32_t power = 1;
    for (std::size_t k = 0; n != 0; ++k, n >>= 1) {
        if ((n & 1) != 0) {
            power = MultiplyModGenerator(power, squarings[k], polynomial);
        }
    }
    return power;
}
