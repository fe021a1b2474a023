// Built with -mpclmul -msse4.1; the dispatcher calls it only on CPUs that have both.
#include "core/crc_clmul_ops.h"

std::uint32_t MsbCrcUpdateClmulSse(std::uint32_t crc, const std::uint8_t* data,
                                   std::size_t length) {
    return ClmulFold128<MsbOrder>::Update(crc, data, length);
}

std::uint32_t ReflectedCrcUpdateClmulSse(std::uint32_t crc, const std::uint8_t* data,
                                         std::size_t length) {
    return ClmulFold128<ReflectedOrder>::Update(crc, data, length);
}
