#include "core/crc_solve_start.h"

#include <algorithm>
#include <bit>

#include "core/crc_polynomial_math.h"

bool StartEquations::Add(std::uint32_t factor, std::uint32_t value) {
    equations_.emplace_back(factor, value);
    // Samples of one length: their start's shares are equal, and nothing is left to solve.
    if (factor == 0) {
        return value == 0;
    }
    // Bit j of s * factor is the sum of the start's bits k whose x^k * factor has bit j.
    std::uint32_t columns[32];
    for (unsigned k = 0; k < 32; ++k) {
        columns[k] = MultiplyModGenerator(std::uint32_t{1} << k, factor, polynomial_);
    }
    for (unsigned j = 0; j < 32; ++j) {
        std::uint32_t row = 0;
        for (unsigned k = 0; k < 32; ++k) {
            row |= (columns[k] >> j & 1) << k;
        }
        if (!AddRow(row, (value >> j & 1) != 0)) {
            return false;
        }
    }
    return true;
}

bool StartEquations::AddRow(std::uint32_t row, bool value) {
    // The rows hold no pivot but their own, so one pass takes every pivot out of the new row.
    for (std::uint32_t shared = row & pivots_; shared != 0; shared &= shared - 1) {
        const int k = std::countr_zero(shared);
        row ^= rows_[k];
        value ^= (values_ >> k & 1) != 0;
    }
    if (row == 0) {
        return !value;
    }
    const int pivot = std::countr_zero(row);
    for (std::uint32_t others = pivots_; others != 0; others &= others - 1) {
        const int k = std::countr_zero(others);
        if ((rows_[k] >> pivot & 1) != 0) {
            rows_[k] ^= row;
            values_ ^= std::uint32_t{value} << k;
        }
    }
    rows_[pivot] = row;
    values_ |= std::uint32_t{value} << pivot;
    pivots_ |= std::uint32_t{1} << pivot;
    return true;
}

unsigned StartEquations::FreeBits() const {
    return 32 - static_cast<unsigned>(std::popcount(pivots_));
}

bool StartEquations::Holds(std::uint32_t start) const {
    return std::all_of(equations_.begin(), equations_.end(), [&](const auto& equation) {
        return MultiplyModGenerator(start, equation.first, polynomial_) == equation.second;
    });
}

std::uint32_t StartEquations::Particular() const {
    return values_ & pivots_;
}
