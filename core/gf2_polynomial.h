#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/gf2_multiply_rows.h"
#include "core/gf2_word_steps.h"

// Polynomials over GF(2) of any degree, for finding an unknown generator from samples: bit i
// of the words is the coefficient of x^i. A sample's message is a polynomial of as many
// coefficients as it has bits, so nothing here assumes a small degree but the factor search.
class Gf2Polynomial {
  public:
    Gf2Polynomial() = default;
    explicit Gf2Polynomial(std::uint64_t low);

    // The bytes as the checksum sees them: the first byte's top bit is the highest coefficient,
    // the last byte's bit 0 the coefficient of x^0.
    static Gf2Polynomial FromBytesMsbFirst(std::span<const std::uint8_t> bytes);

    // -1 for the zero polynomial.
    int Degree() const;
    bool IsZero() const { return words_.empty(); }
    // The coefficients of x^0 to x^63.
    std::uint64_t LowWord() const { return words_.empty() ? 0 : words_[0]; }
    bool Coefficient(unsigned i) const {
        return i / 64 < words_.size() && (words_[i / 64] >> (i % 64) & 1) != 0;
    }
    // The coefficients of x^bit to x^(bit + 63).
    std::uint64_t WordAt(unsigned bit) const;
    // Adds x^i.
    void AddPower(unsigned i);

    Gf2Polynomial& operator^=(const Gf2Polynomial& other);
    // Adds other * x^shift.
    void AddShifted(const Gf2Polynomial& other, unsigned shift);
    // Leaves the remainder of the division by divisor, which is not zero; in place, since the
    // gcd of two samples' differences spends its time here.
    void Reduce(const Gf2Polynomial& divisor);

    friend bool operator==(const Gf2Polynomial&, const Gf2Polynomial&) = default;

  private:
    friend struct Gf2EuclidPart;
    friend void MultiplyRows(const Gf2WordSteps& steps, Gf2Polynomial& first, Gf2Polynomial& second,
                             Gf2MultiplyRows multiply);
    // Adds divisor * x^shift, whose top lies within these words.
    void AddShiftedWithin(const Gf2Polynomial& divisor, unsigned shift);
    void Trim();
    std::vector<std::uint64_t> words_;  // no zero word at the top
};

Gf2Polynomial Multiply(const Gf2Polynomial& a, const Gf2Polynomial& b);

struct Gf2Division {
    Gf2Polynomial quotient;
    Gf2Polynomial remainder;
};

// a = quotient * divisor + remainder, the remainder of lower degree than divisor (not zero).
Gf2Division Divide(Gf2Polynomial a, const Gf2Polynomial& divisor);

Gf2Polynomial Remainder(Gf2Polynomial a, const Gf2Polynomial& divisor);

// The greatest common divisor (zero only when both are zero): by word steps where the CPU
// multiplies without carries, else by Euclid's steps of one term.
Gf2Polynomial Gcd(Gf2Polynomial a, Gf2Polynomial b);

// The greatest common divisor by Euclid's steps of one term each.
Gf2Polynomial GcdByTerms(Gf2Polynomial a, Gf2Polynomial b);

// The greatest common divisor by word steps: Euclid's steps that the top 128 coefficients
// decide, gathered by stepsOf into a matrix of one-word polynomials that multiply applies to the
// whole operands at once.
Gf2Polynomial GcdByWords(Gf2Polynomial a, Gf2Polynomial b, Gf2MultiplyRows multiply,
                         Gf2StepsOfTopWords stepsOf);

// Euclid's steps on a pair (a, b) taken part of the way, with their cofactors: first = firstOfA *
// a + firstOfB * b, and second likewise. The steps' matrix has determinant 1, so for any p and q
// gcd(a + p, b + q) = gcd(first + firstOfA * p + firstOfB * q, second + secondOfA * p +
// secondOfB * q): pairs that differ only in their low terms share the steps, which depend on
// the high ones, and each finishes on operands of half the length.
struct Gf2EuclidPart {
    // Steps while second has more than lowDegree coefficients above its cofactors' degree: below
    // that, terms p and q of degree below lowDegree would stand above it.
    Gf2EuclidPart(Gf2Polynomial a, Gf2Polynomial b, int lowDegree);

    // gcd(a + p, b + q).
    Gf2Polynomial GcdWithLowTerms(const Gf2Polynomial& p, const Gf2Polynomial& q) const;

    Gf2Polynomial first;
    Gf2Polynomial firstOfA{1};
    Gf2Polynomial firstOfB;
    Gf2Polynomial second;
    Gf2Polynomial secondOfA;
    Gf2Polynomial secondOfB{1};
};

// x^n mod modulus, by squaring and multiplying; modulus is not constant.
Gf2Polynomial XPowMod(std::uint64_t n, const Gf2Polynomial& modulus);

// The most that a common divisor may exceed degree 32 for its degree-32 divisors to be found:
// each cofactor of that degree is tried.
inline constexpr int kLargestCofactorDegree = 16;

// Every divisor of g of degree 32 with a term x^0, as its 32 low coefficients (the generator of
// a CRC-32 without its x^32), in increasing order; empty when g has degree below 32 or above
// 32 + kLargestCofactorDegree.
std::vector<std::uint32_t> DivisorsOfDegree32(const Gf2Polynomial& g);
