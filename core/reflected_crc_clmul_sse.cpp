// Built with -mpclmul -msse4.1; the dispatcher calls it only on CPUs that have both.
#include "core/reflected_crc_fold.h"

std::uint32_t ReflectedCrcUpdateClmulSse(std::uint32_t crc, const std::uint8_t* data,
                                         std::size_t length) {
    return ReflectedFoldClmul128(crc, data, length);
}
