#include "core/crc_solve_headers.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "core/reflected_crc.h"

namespace {

// The lowest degree of a term of a polynomial that is not zero.
int LowestDegree(const Gf2Polynomial& polynomial) {
    unsigned bit = 0;
    while (polynomial.WordAt(bit) == 0) {
        bit += 64;
    }
    return static_cast<int>(bit) + std::countr_zero(polynomial.WordAt(bit));
}

// The lowest degree of a term of difference + stored, or nothing when that is zero.
std::optional<int> LowestDegree(const Gf2Polynomial& difference, std::uint32_t stored) {
    if (stored != 0) {
        return std::countr_zero(stored);
    }
    if (difference.IsZero()) {
        return std::nullopt;
    }
    return LowestDegree(difference);
}

}  // namespace

HeaderSharedGcd::HeaderSharedGcd(std::array<Gf2Polynomial, 2> reversedMessages,
                                 std::array<std::uint64_t, 2> bytes)
    : reversedMessages_(std::move(reversedMessages)), bytes_(bytes) {}

Gf2Polynomial HeaderSharedGcd::GcdOfFirstTwo(const std::array<const Gf2Polynomial*, 2>& differences,
                                             const std::array<std::uint32_t, 2>& stored,
                                             const std::array<Gf2Polynomial, 2>& leftOut) {
    const auto exact = [&] {
        Gf2Polynomial a = *differences[0];
        a ^= Gf2Polynomial(stored[0]);
        Gf2Polynomial b = *differences[1];
        b ^= Gf2Polynomial(stored[1]);
        return Gcd(std::move(a), std::move(b));
    };
    const std::optional<int> lowest0 = LowestDegree(*differences[0], stored[0]);
    const std::optional<int> lowest1 = LowestDegree(*differences[1], stored[1]);
    if (!lowest0 || !lowest1) {
        return exact();  // gcd(0, b) = b
    }
    auto part = parts_.find({stored[0], stored[1]});
    if (part == parts_.end()) {
        // The stored value s of a difference of n message bits reversed: x^n * rev32(s).
        std::array<Gf2Polynomial, 2> reversed = reversedMessages_;
        for (std::size_t k = 0; k < 2; ++k) {
            reversed[k].AddShifted(Gf2Polynomial(ReverseBits32(stored[k])),
                                   static_cast<unsigned>(8 * bytes_[k]));
        }
        // The left-out bytes of a header of up to 16 bytes beyond the widest span.
        part = parts_
                   .try_emplace({stored[0], stored[1]}, std::move(reversed[0]),
                                std::move(reversed[1]), 128)
                   .first;
    }
    // The reversed gcd is x^a times the reversal of the gcd's part with a term x^0, of the same
    // degree; the gcd has that part times x to the lower of the operands' lowest degrees.
    const Gf2Polynomial reversedGcd = part->second.GcdWithLowTerms(leftOut[0], leftOut[1]);
    const int degree =
        std::min(*lowest0, *lowest1) + reversedGcd.Degree() - LowestDegree(reversedGcd);
    return degree < 32 ? Gf2Polynomial() : exact();
}
