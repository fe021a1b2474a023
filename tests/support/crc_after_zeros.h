#pragma once

#include <cstdint>

// An independent oracle for long runs of zero bytes: the register after zeroBytes zero bytes.
// Feeding zeros through the register is a linear map of its 32 bits, so the result of gigabytes
// of zeros is a few dozen compositions of that map instead of a pass over them.
std::uint32_t CrcAfterZeros(std::uint32_t crc, std::int64_t zeroBytes);
