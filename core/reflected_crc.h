#pragma once

#include <cstdint>
#include <span>

#include "core/crc32.h"

// CRC-32/ISO-HDLC's register: the same generator as the Checker's checksum, but run least
// significant bit first, so the register holds the polynomial bit-reversed. Start with
// kCrcStart and invert the final register for CRC-32/ISO-HDLC; CRC-32/JAMCRC keeps it as it is.

// The generator bit-reversed: bit i holds the coefficient of x^(31 - i).
constexpr std::uint32_t ReverseBits32(std::uint32_t value) {
    std::uint32_t reversed = 0;
    for (int bit = 0; bit < 32; ++bit, value >>= 1) {
        reversed = reversed << 1 | (value & 1);
    }
    return reversed;
}
inline constexpr std::uint32_t kReflectedCrcPolynomial = ReverseBits32(kCrcPolynomial);
static_assert(kReflectedCrcPolynomial == 0xEDB88320);

// The incremental reflected update: splitting the bytes over several calls gives the same
// result as one call over all of them. Runs the fastest path this CPU supports, chosen once.
std::uint32_t ReflectedCrcUpdate(std::uint32_t crc, std::span<const std::uint8_t> bytes);

// The byte-at-a-time table loop, its table built by running the bitwise definition: the
// reference that every faster reflected path is checked against.
std::uint32_t ReflectedCrcUpdateTable(std::uint32_t crc, std::span<const std::uint8_t> bytes);
