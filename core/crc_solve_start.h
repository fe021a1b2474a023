#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// The start values s of a CRC-32 of generator P that satisfy equations s * factor = value
// (mod P), one for each sample beside the first: the start's share of a register is s times
// x^(8 * length), so two samples' registers differ in it by s * (x^(8m) + x^(8n)). The solutions
// form an affine space over GF(2), kept as rows in reduced echelon form, one per pivot bit.
class StartEquations {
  public:
    explicit StartEquations(std::uint32_t polynomial) : polynomial_(polynomial) {}

    // Adds an equation; false when it contradicts those before, so that no start fits.
    bool Add(std::uint32_t factor, std::uint32_t value);

    // How many bits of the start the equations leave free: 32 when every factor is 0.
    unsigned FreeBits() const;

    bool Holds(std::uint32_t start) const;

    // The start with every free bit 0.
    std::uint32_t Particular() const;

  private:
    bool AddRow(std::uint32_t row, bool value);

    std::uint32_t polynomial_;
    std::uint32_t pivots_ = 0;  // bit k set when rows_[k] is a row
    std::uint32_t rows_[32]{};  // rows_[k]: the start's bits in one equation, pivot k
    std::uint32_t values_ = 0;  // bit k: the value of rows_[k]
    std::vector<std::pair<std::uint32_t, std::uint32_t>> equations_;  // factor, value
};
