#include "core/crc_combine.h"

#include "core/crc_polynomial_math.h"

std::uint32_t MsbCrcCombine(std::uint32_t first, std::uint32_t second, std::uint64_t length) {
    return MultiplyModP(first, XPowModPRuntime(8 * length)) ^ second;
}
