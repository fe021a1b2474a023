#pragma once

// The word steps' one definition, for the files that build it for their instruction sets. In an
// unnamed namespace: each file keeps its own copy, compiled with its own flags.

#include <bit>
#include <cstdint>

#include "core/gf2_word_steps.h"

namespace {

int DegreeOf(std::uint64_t word) {
    return std::bit_width(word) - 1;
}

int DegreeOf(Gf2TopWords row) {
    return row.high != 0 ? 64 + DegreeOf(row.high) : DegreeOf(row.low);
}

// Moved up by shift (below 128), the coefficients moved past the top dropped.
void ShiftUp(Gf2TopWords& row, int shift) {
    if (shift >= 64) {
        row.high = row.low << (shift - 64);
        row.low = 0;
    } else {
        row.high = row.high << shift | row.low >> 1 >> (63 - shift);
        row.low <<= shift;
    }
}

// Swaps a and b where mask is all ones, without a branch: which row leads is a coin's toss.
template <class Value>
void SwapWhere(Value mask, Value& a, Value& b) {
    const Value differ = (a ^ b) & mask;
    a ^= differ;
    b ^= differ;
}

// Both rows are kept moved up to a leading term at the top, so that a step adds them as they are
// and only the row that lost its leading terms moves.
Gf2WordSteps StepsOfTopWords(Gf2TopWords r0, Gf2TopWords r1) {
    Gf2WordSteps steps;
    int d0 = DegreeOf(r0);
    int d1 = DegreeOf(r1);
    if (d0 < 0 || d1 < 0) {
        return steps;
    }
    ShiftUp(r0, 127 - d0);
    ShiftUp(r1, 127 - d1);
    for (;;) {
        // The row of the higher degree first.
        const int swap = -static_cast<int>(d0 < d1);
        const auto wordSwap = static_cast<std::uint64_t>(static_cast<std::int64_t>(swap));
        SwapWhere(wordSwap, r0.high, r1.high);
        SwapWhere(wordSwap, r0.low, r1.low);
        SwapWhere(wordSwap, steps.firstOfFirst, steps.secondOfFirst);
        SwapWhere(wordSwap, steps.firstOfSecond, steps.secondOfSecond);
        SwapWhere(swap, d0, d1);
        // A cofactor row is never zero (the determinant is 1); the 1 only tells the compiler so.
        const int c0 = DegreeOf(steps.firstOfFirst | steps.firstOfSecond | 1);
        const int c1 = DegreeOf(steps.secondOfFirst | steps.secondOfSecond | 1);
        const int shift = d0 - d1;
        if (d0 < c0 || d1 < c1 || c1 + shift > 63) {
            return steps;
        }
        r0.high ^= r1.high;
        r0.low ^= r1.low;
        steps.firstOfFirst ^= steps.secondOfFirst << shift;
        steps.firstOfSecond ^= steps.secondOfSecond << shift;
        if (r0.high == 0) {
            // A word or more cancelled: the row now stands too far below the other for a step
            // within the words (its cofactors' degree and the gap add up past 63). It goes
            // second, and the steps end.
            d0 = -1;
            continue;
        }
        const int lost = std::countl_zero(r0.high);
        ShiftUp(r0, lost);
        d0 -= lost;
    }
}

}  // namespace
