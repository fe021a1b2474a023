#pragma once

#include <cstddef>
#include <cstdint>

// The implementations behind MsbCrcUpdate, one per CrcPath, each in its own translation unit
// compiled for its instruction set. The folding ones exist only in x86 builds, the PMULL and
// CRC32-instruction ones only in 64-bit ARM builds; only the dispatcher calls them, and only after
// it has checked that the CPU can run them. They take plain pointers so that their files
// instantiate no library templates: a shared inline copy compiled with AVX-512 could otherwise be
// the one the linker keeps for every caller.

std::uint32_t CrcUpdateSlicing16(std::uint32_t crc, const std::uint8_t* data, std::size_t length);
std::uint32_t CrcUpdateClmulSse(std::uint32_t crc, const std::uint8_t* data, std::size_t length);
std::uint32_t CrcUpdateClmulAvx2(std::uint32_t crc, const std::uint8_t* data, std::size_t length);
std::uint32_t CrcUpdateClmulAvx512(std::uint32_t crc, const std::uint8_t* data, std::size_t length);
std::uint32_t CrcUpdatePmull(std::uint32_t crc, const std::uint8_t* data, std::size_t length);
std::uint32_t CrcUpdateArmCrc32(std::uint32_t crc, const std::uint8_t* data, std::size_t length);
