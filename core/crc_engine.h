#pragma once

#include <cstdint>
#include <span>

// The incremental checksum: feeds bytes through the register and returns the new register.
// Start with kCrcStart; splitting the bytes over several calls gives the same result as one
// call over all of them.
std::uint32_t CrcUpdate(std::uint32_t crc, std::span<const std::uint8_t> bytes);

// The byte-at-a-time table loop: the definition that every faster path is checked against.
std::uint32_t CrcUpdateTable(std::uint32_t crc, std::span<const std::uint8_t> bytes);
