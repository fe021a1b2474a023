// Built with -mpclmul -msse4.1; the dispatcher calls it only on CPUs that have both.
#include "core/crc_clmul_ops.h"

// Here the 128-bit folding takes the whole message; the wider paths use the same class for short
// inputs and for what their own loops leave.
std::uint32_t MsbCrcUpdateClmulSse(std::uint32_t crc, const std::uint8_t* data,
                                   std::size_t length) {
    return ClmulFold128<MsbOrder>(MsbOrder{}).Update(crc, data, length);
}

std::uint32_t ReflectedCrcUpdateClmulSse(std::uint32_t crc, const std::uint8_t* data,
                                         std::size_t length) {
    return ClmulFold128<ReflectedOrder>(ReflectedOrder{}).Update(crc, data, length);
}

std::uint32_t AnyGeneratorCrcUpdateClmulSse(const GeneratorConstants& generator, unsigned wordSize,
                                            std::uint32_t crc, const std::uint8_t* data,
                                            std::size_t length) {
    // The template itself is passed, without an order, so UpdateAnyGenerator supplies the order
    // type.
    return UpdateAnyGenerator<ClmulFold128>(generator, wordSize, crc, data, length);
}
