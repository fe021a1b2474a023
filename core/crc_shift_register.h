#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/crc_fold_any_generator.h"

// The bare register of a CRC-32 of any generator in one bit order, with no start value and no
// final XOR: what stays of a model once those are taken out. Both are linear, so a model's CRC
// over bytes is Update(0, bytes) ^ AfterZeros(start register, length) ^ xorout, and the models
// that share a generator and a bit order share one pass over the data.
class CrcShiftRegister {
  public:
    CrcShiftRegister(std::uint32_t polynomial, bool reflected);

    std::uint32_t Polynomial() const { return polynomial_; }
    bool Reflected() const { return reflected_; }

    // The register after bytes. Generator 0x04C11DB7 runs on the engine's fastest path for its
    // bit order; any other folds with PCLMULQDQ where the CPU has it, else runs slicing-by-8.
    std::uint32_t Update(std::uint32_t crc, std::span<const std::uint8_t> bytes) const;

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
    std::uint32_t MultiplyModP(std::uint32_t a, std::uint32_t b) const;
    // x^bits mod P, bits a multiple of 8.
    std::uint32_t PowerOfX(unsigned bits) const { return ZerosFactor(bits / 8); }
    std::uint32_t UpdateSlicing8(std::uint32_t crc, std::span<const std::uint8_t> bytes) const;

    std::uint32_t polynomial_;
    bool reflected_;
    // tables_[k][v]: the register's change from byte value v followed by k zero bytes.
    std::array<std::array<std::uint32_t, 256>, 8> tables_{};
    bool folds_ = false;  // whether Update folds
    AnyGeneratorFoldKeys foldKeys_{};
};
