#pragma once

#include <cstddef>
#include <cstdint>

// The implementations behind the engine's paths, one per path of each kind. The folding ones
// exist only in x86 builds, the PMULL and CRC32-instruction ones only in 64-bit ARM builds; only
// the dispatcher calls them, and only after it has checked that the CPU can run them. Each
// instruction set's file holds every kind it serves. They take plain pointers so that their
// files instantiate no library templates: a shared inline copy compiled with AVX-512 could
// otherwise be the one the linker keeps for every caller.

struct GeneratorConstants;

// The engine's generator in one bit order.
using CrcUpdateFunction = std::uint32_t (*)(std::uint32_t crc, const std::uint8_t* data,
                                            std::size_t length);

// Any generator, in its bit order, over words of wordSize (1, 2 or 4) with their bytes swapped;
// length is a multiple of wordSize.
using AnyGeneratorUpdateFunction = std::uint32_t (*)(const GeneratorConstants& generator,
                                                     unsigned wordSize, std::uint32_t crc,
                                                     const std::uint8_t* data, std::size_t length);

std::uint32_t MsbCrcUpdateSlicing16(std::uint32_t crc, const std::uint8_t* data,
                                    std::size_t length);
std::uint32_t MsbCrcUpdateClmulSse(std::uint32_t crc, const std::uint8_t* data, std::size_t length);
std::uint32_t MsbCrcUpdateClmulAvx2(std::uint32_t crc, const std::uint8_t* data,
                                    std::size_t length);
std::uint32_t MsbCrcUpdateClmulAvx512(std::uint32_t crc, const std::uint8_t* data,
                                      std::size_t length);
std::uint32_t MsbCrcUpdatePmull(std::uint32_t crc, const std::uint8_t* data, std::size_t length);
std::uint32_t MsbCrcUpdateArmCrc32(std::uint32_t crc, const std::uint8_t* data, std::size_t length);

std::uint32_t ReflectedCrcUpdateSlicing16(std::uint32_t crc, const std::uint8_t* data,
                                          std::size_t length);
std::uint32_t ReflectedCrcUpdateClmulSse(std::uint32_t crc, const std::uint8_t* data,
                                         std::size_t length);
std::uint32_t ReflectedCrcUpdateClmulAvx2(std::uint32_t crc, const std::uint8_t* data,
                                          std::size_t length);
std::uint32_t ReflectedCrcUpdateClmulAvx512(std::uint32_t crc, const std::uint8_t* data,
                                            std::size_t length);
std::uint32_t ReflectedCrcUpdateArmCrc32(std::uint32_t crc, const std::uint8_t* data,
                                         std::size_t length);

std::uint32_t AnyGeneratorCrcUpdateSlicing16(const GeneratorConstants& generator, unsigned wordSize,
                                             std::uint32_t crc, const std::uint8_t* data,
                                             std::size_t length);
std::uint32_t AnyGeneratorCrcUpdateClmulSse(const GeneratorConstants& generator, unsigned wordSize,
                                            std::uint32_t crc, const std::uint8_t* data,
                                            std::size_t length);
std::uint32_t AnyGeneratorCrcUpdateClmulAvx2(const GeneratorConstants& generator, unsigned wordSize,
                                             std::uint32_t crc, const std::uint8_t* data,
                                             std::size_t length);
std::uint32_t AnyGeneratorCrcUpdateClmulAvx512(const GeneratorConstants& generator,
                                               unsigned wordSize, std::uint32_t crc,
                                               const std::uint8_t* data, std::size_t length);
std::uint32_t AnyGeneratorCrcUpdatePmull(const GeneratorConstants& generator, unsigned wordSize,
                                         std::uint32_t crc, const std::uint8_t* data,
                                         std::size_t length);
