#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "runtime/global_array.h"

// CRC-32 with generator 0x04C11DB7, start 0xFFFFFFFF, most significant bit first, no
// reflection and no final inversion: the checksum that the Checker shows.

inline constexpr std::uint32_t kMsbCrcPolynomial = 0x04C11DB7;
inline constexpr std::uint32_t kCrcStart = 0xFFFFFFFF;

// The checksum table: the entry for byte value v sits at position v + 1.
// Allocated at program start, refilled by BuildCrcTable before every computation.
extern GlobalArray<std::int32_t> crcTable;

// The table value for one byte: the byte in the top eight bits of the register, shifted
// through the polynomial eight times. Sign-extended to 64 bits.
std::int64_t CrcTableEntry(std::uint8_t byteValue);

// Fills all 256 elements of crcTable.
void BuildCrcTable();

// The checksum of the first count bytes of buffer, starting the register at 0xFFFFFFFF on every
// call; a count of 0 or less gives 0xFFFFFFFF. It also rebuilds crcTable, which the program
// keeps filled, while the bytes themselves run through MsbCrcUpdate, whose result is the same.
std::uint32_t CrcOverBytes(std::span<const std::uint8_t> buffer, std::int64_t count);

// The display text: upper-case hexadecimal without leading zeros ("376E6E7", "0").
std::string FormatChecksum(std::uint32_t value);
