#pragma once

#include <cstdint>
#include <span>

#include "core/crc_bit_order.h"

// The bare register of a CRC-32 of any generator in one bit order, with no start value and no
// final XOR: what stays of a model once those are taken out. Both are linear, so a model's CRC
// over bytes is Update(0, bytes) ^ AfterZeros(start register, length) ^ xorout, and the models
// that share a generator and a bit order share one pass over the data. Runs on the engine's
// live path for any generator (AnyGeneratorCrcEngine).
class CrcShiftRegister {
  public:
    CrcShiftRegister(std::uint32_t polynomial, bool reflected);

    std::uint32_t Polynomial() const { return generator_.polynomial; }
    bool Reflected() const { return generator_.reflected; }

    // The register after bytes, taken as words of wordSize (1, 2 or 4) with their bytes swapped;
    // bytes holds whole words.
    std::uint32_t Update(std::uint32_t crc, std::span<const std::uint8_t> bytes,
                         unsigned wordSize = 1) const;

    // x^(8 * count) mod P, the factor that moves a register on over count zero bytes.
    std::uint32_t ZerosFactor(std::uint64_t count) const;

    // The register moved on over the zero bytes that factor stands for.
    std::uint32_t Advance(std::uint32_t crc, std::uint32_t factor) const;

    std::uint32_t AfterZeros(std::uint32_t crc, std::uint64_t count) const {
        return Advance(crc, ZerosFactor(count));
    }

    // The register a model's start value gives, in this bit order.
    std::uint32_t StartRegister(std::uint32_t init) const;

  private:
    GeneratorConstants generator_;
};
