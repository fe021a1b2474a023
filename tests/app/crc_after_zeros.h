#pragma once

#include <cstdint>

// An independent oracle for long runs of zero bytes. Feeding n zero bytes through the register
// multiplies it by x^(8n) modulo the generator, so the result of gigabytes of zeros is a few
// dozen carry-less multiplications away instead of a pass over them.
std::uint32_t CrcAfterZeros(std::uint32_t crc, std::int64_t zeroBytes);
