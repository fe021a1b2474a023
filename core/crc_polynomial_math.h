#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/crc32.h"

// Polynomial arithmetic over GF(2) for deriving the folding constants from the generator. A
// polynomial is held with bit i as the coefficient of x^i; P is x^32 + kMsbCrcPolynomial.
// The folding files use the compile-time functions only to initialize constants, and
// XPowModPRuntime, whose body lives in a file built for the baseline CPU, so none of this is
// ever compiled with their vector instruction sets. (XPowModP is constexpr rather than consteval
// because clang 14, which builds the fuzz targets, rejects consteval calls in variable templates.)

inline constexpr std::uint64_t kMsbCrcPolynomialFull = (std::uint64_t{1} << 32) | kMsbCrcPolynomial;

// x^n mod (x^32 + polynomial), one step per power: for constants and the small distances of
// folding keys.
constexpr std::uint32_t XPowMod(std::uint64_t n, std::uint32_t polynomial) {
    std::uint32_t r = 1;
    for (std::uint64_t i = 0; i < n; ++i) {
        r = (r & 0x80000000u) != 0 ? (r << 1) ^ polynomial : r << 1;
    }
    return r;
}

// x^n mod P.
constexpr std::uint32_t XPowModP(std::uint64_t n) {
    return XPowMod(n, kMsbCrcPolynomial);
}

// a * b mod (x^32 + polynomial), for a and b of degree below 32: any generator's arithmetic.
constexpr std::uint32_t MultiplyModGenerator(std::uint32_t a, std::uint32_t b,
                                             std::uint32_t polynomial) {
    std::uint32_t product = 0;
    for (int bit = 31; bit >= 0; --bit) {
        product = (product & 0x80000000u) != 0 ? (product << 1) ^ polynomial : product << 1;
        if ((b >> bit & 1) != 0) {
            product ^= a;
        }
    }
    return product;
}

// a * b mod P, for a and b of degree below 32.
constexpr std::uint32_t MultiplyModP(std::uint32_t a, std::uint32_t b) {
    return MultiplyModGenerator(a, b, kMsbCrcPolynomial);
}

// x^n mod P for a distance known only at run time, such as half a buffer's length in bits.
std::uint32_t XPowModPRuntime(std::uint64_t n);

// Entry k is x^(2^k) mod (x^32 + polynomial), each the square of the one before.
using SquaringsOfX = std::array<std::uint32_t, 64>;

constexpr SquaringsOfX MakeSquaringsOfX(std::uint32_t polynomial) {
    SquaringsOfX powers{};
    powers[0] = 2;  // x
    for (std::size_t k = 1; k < powers.size(); ++k) {
        powers[k] = MultiplyModGenerator(powers[k - 1], powers[k - 1], polynomial);
    }
    return powers;
}

// x^n mod (x^32 + polynomial), for any generator and any distance, from the generator's
// squarings of x: one product for each bit of n that is set.
std::uint32_t XPowModFromSquarings(std::uint64_t n, const SquaringsOfX& squarings,
                                   std::uint32_t polynomial);

// The Barrett quotient floor(x^64 / P), 33 bits.
consteval std::uint64_t BarrettQuotient() {
    std::uint64_t quotient = 0;
    // The top 33 bits of the dividend x^64; each step brings in the next bit, always 0.
    std::uint64_t remainder = std::uint64_t{1} << 32;
    for (int bit = 32; bit >= 0; --bit) {
        if ((remainder & (std::uint64_t{1} << 32)) != 0) {
            remainder ^= kMsbCrcPolynomialFull;
            quotient |= std::uint64_t{1} << bit;
        }
        remainder <<= 1;
    }
    return quotient;
}

// The carry-less product of a and b, cut to its 64 low bits.
consteval std::uint64_t CarrylessProduct(std::uint64_t a, std::uint64_t b) {
    std::uint64_t product = 0;
    for (int bit = 0; bit < 64; ++bit) {
        if ((b >> bit & 1) != 0) {
            product ^= a << bit;
        }
    }
    return product;
}

// Published value for this generator: x^128 mod P.
static_assert(XPowModP(128) == 0xE8A45605);
// The quotient has degree 32 and mu * P = x^64 + r with r of degree below 32.
static_assert(BarrettQuotient() >> 32 == 1);
static_assert(CarrylessProduct(BarrettQuotient(), kMsbCrcPolynomialFull) >> 32 == 0);
