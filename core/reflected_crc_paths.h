#pragma once

#include <cstddef>
#include <cstdint>

// The implementations behind ReflectedCrcUpdate, one per ReflectedCrcPath, each in its own
// translation unit compiled for its instruction set; the vector ones exist only in x86 builds
// and only the dispatcher calls them, after checking the CPU. Plain pointers, so that their
// files instantiate no library templates that another file might share.

std::uint32_t ReflectedCrcUpdateSlicing16(std::uint32_t crc, const std::uint8_t* data,
                                          std::size_t length);
std::uint32_t ReflectedCrcUpdateClmulSse(std::uint32_t crc, const std::uint8_t* data,
                                         std::size_t length);
std::uint32_t ReflectedCrcUpdateClmulAvx2(std::uint32_t crc, const std::uint8_t* data,
                                          std::size_t length);
std::uint32_t ReflectedCrcUpdateClmulAvx512(std::uint32_t crc, const std::uint8_t* data,
                                            std::size_t length);
