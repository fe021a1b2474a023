#include "core/crc_combine.h"

#include "core/crc_polynomial_math.h"
#include "core/reflected_crc.h"

std::uint32_t MsbCrcCombine(std::uint32_t first, std::uint32_t second, std::uint64_t length) {
    return MultiplyModP(first, XPowModPRuntime(8 * length)) ^ second;
}

std::uint32_t ReflectedCrcCombine(std::uint32_t first, std::uint32_t second, std::uint64_t length) {
    return ReverseBits32(MsbCrcCombine(ReverseBits32(first), 0, length)) ^ second;
}
