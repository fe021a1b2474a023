#pragma once

#include <cstdint>
#include <span>

#include "core/crc32.h"
#include "core/crc_engine.h"

// CRC-32/ISO-HDLC's register: the same generator as the Checker's checksum, but run least
// significant bit first, so the register holds the polynomial bit-reversed. Start with
// kCrcStart and invert the final register for CRC-32/ISO-HDLC; CRC-32/JAMCRC keeps it as it is.

// Bit i of the result is bit 31 - i of value.
constexpr std::uint32_t ReverseBits32(std::uint32_t value) {
    std::uint32_t reversed = 0;
    for (int bit = 0; bit < 32; ++bit, value >>= 1) {
        reversed = reversed << 1 | (value & 1);
    }
    return reversed;
}

// The generator bit-reversed: bit i holds the coefficient of x^(31 - i).
inline constexpr std::uint32_t kReflectedCrcPolynomial = ReverseBits32(kMsbCrcPolynomial);
static_assert(kReflectedCrcPolynomial == 0xEDB88320);

// The table value for one byte: the byte in the low eight bits of the register, shifted out
// through the reflected polynomial one bit at a time (the bitwise definition).
std::uint32_t ReflectedCrcTableEntry(std::uint8_t byteValue);

// The incremental reflected update. Start with kCrcStart.
inline std::uint32_t ReflectedCrcUpdate(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    return ReflectedCrcEngine::Update(crc, bytes);
}

// The byte-at-a-time table loop: the reference that every faster reflected path is checked
// against.
std::uint32_t ReflectedCrcUpdateTable(std::uint32_t crc, std::span<const std::uint8_t> bytes);
