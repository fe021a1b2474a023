// Built with -mpclmul -msse4.1; the dispatcher calls it only on CPUs that have both.
#include "core/crc_clmul_fold.h"

std::uint32_t CrcUpdateClmulSse(std::uint32_t crc, const std::uint8_t* data, std::size_t length) {
    return CrcFoldClmul128(crc, data, length);
}
