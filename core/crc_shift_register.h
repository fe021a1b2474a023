#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/crc_fold_any_generator.h"

// The bare register of a CRC-32 of any generator in one bit order, with no start value and no
// final XOR: what stays of a model once those are taken out. Both are linear, so a model's CRC
// over bytes is Update(0, bytes) ^ AfterZeros(start register, length) ^ xorout, and the models
// that share a generator and a bit order share one pass over the data.
// How a generator other than the engine's runs, slowest first on the CPUs that have them.
enum class AnyGeneratorPath {
    kSlicing8,     // any CPU
    kClmulSse,     // x86: PCLMULQDQ with SSE4.1, eight 128-bit lanes
    kClmulAvx512,  // x86: VPCLMULQDQ with AVX-512, four 512-bit lanes
};

// The paths this CPU and operating system can run, slowest first; the last is the default.
std::vector<AnyGeneratorPath> SupportedAnyGeneratorPaths();

class CrcShiftRegister {
  public:
    // path: how a generator other than 0x04C11DB7 runs, the default when not given; tests and
    // benchmarks pick one of SupportedAnyGeneratorPaths().
    CrcShiftRegister(std::uint32_t polynomial, bool reflected,
                     std::optional<AnyGeneratorPath> path = std::nullopt);

    std::uint32_t Polynomial() const { return polynomial_; }
    bool Reflected() const { return reflected_; }

    // The register after bytes. Generator 0x04C11DB7 runs on the engine's fastest path for its
    // bit order, any other on the path chosen at construction.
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
    // x^bits mod P, bits a multiple of 8.
    std::uint32_t PowerOfX(unsigned bits) const { return ZerosFactor(bits / 8); }
    std::uint32_t UpdateSlicing8(std::uint32_t crc, std::span<const std::uint8_t> bytes) const;

    std::uint32_t polynomial_;
    bool reflected_;
    // tables_[k][v]: the register's change from byte value v followed by k zero bytes.
    std::array<std::array<std::uint32_t, 256>, 8> tables_{};
    using FoldFunction = void (*)(bool reflected, const AnyGeneratorFoldKeys& keys,
                                  std::uint32_t crc, const std::uint8_t* data, std::size_t length,
                                  std::uint8_t* lane);
    FoldFunction fold_ = nullptr;  // nullptr for slicing-by-8
    AnyGeneratorFoldKeys foldKeys_{};
};
