#include "core/gf2_polynomial.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

constexpr unsigned kWordBits = 64;

// g mod q for polynomials of degree below 64, q not zero.
std::uint64_t SmallRemainder(std::uint64_t g, std::uint64_t q) {
    const int qDegree = std::bit_width(q) - 1;
    for (int degree = std::bit_width(g) - 1; degree >= qDegree; degree = std::bit_width(g) - 1) {
        g ^= q << (degree - qDegree);
    }
    return g;
}

// Below this degree a word step's matrix costs more than the steps of one term that it saves.
constexpr int kWordStepsFrom = 256;

Gf2TopWords TopWords(const Gf2Polynomial& row, unsigned cut) {
    return {row.WordAt(cut + kWordBits), row.WordAt(cut)};
}

}  // namespace

void MultiplyRows(const Gf2WordSteps& steps, Gf2Polynomial& first, Gf2Polynomial& second,
                  Gf2MultiplyRows multiply) {
    const std::size_t n = std::max(first.words_.size(), second.words_.size());
    first.words_.resize(n + 1, 0);
    second.words_.resize(n + 1, 0);
    multiply(first.words_.data(), second.words_.data(), n,
             {steps.firstOfFirst, steps.firstOfSecond, steps.secondOfFirst, steps.secondOfSecond});
    first.Trim();
    second.Trim();
}

Gf2Polynomial::Gf2Polynomial(std::uint64_t low) {
    if (low != 0) {
        words_.push_back(low);
    }
}

Gf2Polynomial Gf2Polynomial::FromBytesMsbFirst(std::span<const std::uint8_t> bytes) {
    Gf2Polynomial made;
    made.words_.resize((bytes.size() + 7) / 8);
    // Word k holds the eight bytes that end 8 * k bytes before the last, the first of them highest.
    for (std::size_t k = 0; k < made.words_.size(); ++k) {
        const std::size_t end = bytes.size() - 8 * k;
        std::uint64_t word = 0;
        for (std::size_t i = end - std::min<std::size_t>(end, 8); i < end; ++i) {
            word = word << 8 | bytes[i];
        }
        made.words_[k] = word;
    }
    made.Trim();
    return made;
}

int Gf2Polynomial::Degree() const {
    if (words_.empty()) {
        return -1;
    }
    return static_cast<int>((words_.size() - 1) * kWordBits) + std::bit_width(words_.back()) - 1;
}

Gf2Polynomial& Gf2Polynomial::operator^=(const Gf2Polynomial& other) {
    AddShifted(other, 0);
    return *this;
}

void Gf2Polynomial::AddShifted(const Gf2Polynomial& other, unsigned shift) {
    if (other.words_.empty()) {
        return;
    }
    words_.resize(std::max(words_.size(), other.words_.size() + shift / kWordBits + 1), 0);
    AddShiftedWithin(other, shift);
}

void Gf2Polynomial::Trim() {
    while (!words_.empty() && words_.back() == 0) {
        words_.pop_back();
    }
}

std::uint64_t Gf2Polynomial::WordAt(unsigned bit) const {
    const std::size_t word = bit / kWordBits;
    const unsigned shift = bit % kWordBits;
    const auto at = [&](std::size_t i) { return i < words_.size() ? words_[i] : 0; };
    return shift == 0 ? at(word) : at(word) >> shift | at(word + 1) << (kWordBits - shift);
}

void Gf2Polynomial::AddPower(unsigned i) {
    words_.resize(std::max<std::size_t>(words_.size(), i / kWordBits + 1), 0);
    words_[i / kWordBits] ^= std::uint64_t{1} << (i % kWordBits);
    Trim();
}

Gf2Polynomial Multiply(const Gf2Polynomial& a, const Gf2Polynomial& b) {
    Gf2Polynomial product;
    for (int bit = 0; bit <= b.Degree(); ++bit) {
        if (b.Coefficient(static_cast<unsigned>(bit))) {
            product.AddShifted(a, static_cast<unsigned>(bit));
        }
    }
    return product;
}

Gf2Division Divide(Gf2Polynomial a, const Gf2Polynomial& divisor) {
    Gf2Division division;
    const int divisorDegree = divisor.Degree();
    for (int degree = a.Degree(); degree >= divisorDegree; degree = a.Degree()) {
        const auto shift = static_cast<unsigned>(degree - divisorDegree);
        a.AddShifted(divisor, shift);
        division.quotient.AddPower(shift);
    }
    division.remainder = std::move(a);
    return division;
}

void Gf2Polynomial::AddShiftedWithin(const Gf2Polynomial& divisor, unsigned shift) {
    const std::vector<std::uint64_t>& d = divisor.words_;
    std::uint64_t* a = words_.data() + shift / kWordBits;
    const unsigned bitShift = shift % kWordBits;
    if (bitShift == 0) {
        for (std::size_t i = 0; i < d.size(); ++i) {
            a[i] ^= d[i];
        }
    } else {
        a[0] ^= d[0] << bitShift;
        for (std::size_t i = 1; i < d.size(); ++i) {
            a[i] ^= d[i] << bitShift | d[i - 1] >> (kWordBits - bitShift);
        }
        const std::uint64_t carried = d.back() >> (kWordBits - bitShift);
        if (carried != 0) {
            a[d.size()] ^= carried;
        }
    }
    Trim();
}

void Gf2Polynomial::Reduce(const Gf2Polynomial& divisor) {
    const int divisorDegree = divisor.Degree();
    for (int degree = Degree(); degree >= divisorDegree; degree = Degree()) {
        AddShiftedWithin(divisor, static_cast<unsigned>(degree - divisorDegree));
    }
}

Gf2Polynomial Remainder(Gf2Polynomial a, const Gf2Polynomial& divisor) {
    a.Reduce(divisor);
    return a;
}

Gf2Polynomial Gcd(Gf2Polynomial a, Gf2Polynomial b) {
    if (const Gf2MultiplyRows multiply = CarrylessMultiplyRows()) {
        return GcdByWords(std::move(a), std::move(b), multiply, Gf2FastestStepsOfTopWords());
    }
    return GcdByTerms(std::move(a), std::move(b));
}

Gf2Polynomial GcdByWords(Gf2Polynomial a, Gf2Polynomial b, Gf2MultiplyRows multiply,
                         Gf2StepsOfTopWords stepsOf) {
    for (;;) {
        if (a.Degree() < b.Degree()) {
            std::swap(a, b);
        }
        if (b.Degree() < kWordStepsFrom) {
            return GcdByTerms(std::move(a), std::move(b));
        }
        const auto cut = static_cast<unsigned>(a.Degree() - 127);
        const Gf2WordSteps steps = stepsOf(TopWords(a, cut), TopWords(b, cut));
        if (steps.Any()) {
            MultiplyRows(steps, a, b, multiply);
        } else {
            // b ends below the top words: one quotient of many terms.
            a.Reduce(b);
        }
    }
}

Gf2Polynomial GcdByTerms(Gf2Polynomial a, Gf2Polynomial b) {
    while (!b.IsZero()) {
        a.Reduce(b);
        std::swap(a, b);
    }
    return a;
}

Gf2EuclidPart::Gf2EuclidPart(Gf2Polynomial a, Gf2Polynomial b, int lowDegree)
    : first(std::move(a)), second(std::move(b)) {
    const Gf2MultiplyRows multiply = CarrylessMultiplyRows();
    const Gf2StepsOfTopWords stepsOf = Gf2FastestStepsOfTopWords();
    const auto secondCofactorDegree = [&] {
        return std::max(secondOfA.Degree(), secondOfB.Degree());
    };
    while (!second.IsZero() && second.Degree() > secondCofactorDegree() + lowDegree) {
        if (first.Degree() < second.Degree()) {
            std::swap(first, second);
            std::swap(firstOfA, secondOfA);
            std::swap(firstOfB, secondOfB);
            continue;
        }
        if (multiply != nullptr && second.Degree() >= kWordStepsFrom) {
            const auto cut = static_cast<unsigned>(first.Degree() - 127);
            const Gf2WordSteps steps = stepsOf(TopWords(first, cut), TopWords(second, cut));
            if (steps.Any()) {
                MultiplyRows(steps, first, second, multiply);
                MultiplyRows(steps, firstOfA, secondOfA, multiply);
                MultiplyRows(steps, firstOfB, secondOfB, multiply);
                continue;
            }
        }
        const int divisorDegree = second.Degree();
        for (int degree = first.Degree(); degree >= divisorDegree; degree = first.Degree()) {
            const auto shift = static_cast<unsigned>(degree - divisorDegree);
            first.AddShiftedWithin(second, shift);
            firstOfA.AddShifted(secondOfA, shift);
            firstOfB.AddShifted(secondOfB, shift);
        }
    }
}

namespace {

// sum + ofP * p + ofQ * q for p and q of two words at the most: the rows (ofP, ofQ) times the
// matrix of their words, the high words' products moved up a word.
void AddProducts(const Gf2Polynomial& ofP, const Gf2Polynomial& ofQ, const Gf2Polynomial& p,
                 const Gf2Polynomial& q, Gf2Polynomial& sum, Gf2MultiplyRows multiply) {
    Gf2Polynomial low = ofP;
    Gf2Polynomial high = ofQ;
    MultiplyRows({p.WordAt(0), q.WordAt(0), p.WordAt(64), q.WordAt(64)}, low, high, multiply);
    sum ^= low;
    sum.AddShifted(high, 64);
}

}  // namespace

Gf2Polynomial Gf2EuclidPart::GcdWithLowTerms(const Gf2Polynomial& p, const Gf2Polynomial& q) const {
    Gf2Polynomial a = first;
    Gf2Polynomial b = second;
    const Gf2MultiplyRows multiply = CarrylessMultiplyRows();
    if (multiply != nullptr && p.Degree() < 128 && q.Degree() < 128) {
        AddProducts(firstOfA, firstOfB, p, q, a, multiply);
        AddProducts(secondOfA, secondOfB, p, q, b, multiply);
    } else {
        a ^= Multiply(firstOfA, p);
        a ^= Multiply(firstOfB, q);
        b ^= Multiply(secondOfA, p);
        b ^= Multiply(secondOfB, q);
    }
    return Gcd(std::move(a), std::move(b));
}

Gf2Polynomial XPowMod(std::uint64_t n, const Gf2Polynomial& modulus) {
    Gf2Polynomial power = Remainder(Gf2Polynomial(1), modulus);
    for (int bit = std::bit_width(n) - 1; bit >= 0; --bit) {
        power = Remainder(Multiply(power, power), modulus);
        if ((n >> bit & 1) != 0) {
            Gf2Polynomial timesX;
            timesX.AddShifted(power, 1);
            power = Remainder(std::move(timesX), modulus);
        }
    }
    return power;
}

// g = divisor * cofactor: every cofactor of degree deg g - 32 is tried, and each that divides g
// leaves a divisor of degree 32.
std::vector<std::uint32_t> DivisorsOfDegree32(const Gf2Polynomial& g) {
    const int cofactorDegree = g.Degree() - 32;
    std::vector<std::uint32_t> divisors;
    if (cofactorDegree < 0 || cofactorDegree > kLargestCofactorDegree) {
        return divisors;
    }
    const std::uint64_t whole = g.LowWord();  // degree 48 at the most: all of g
    const std::uint64_t top = std::uint64_t{1} << cofactorDegree;
    for (std::uint64_t cofactor = top; cofactor < 2 * top; ++cofactor) {
        if (SmallRemainder(whole, cofactor) != 0) {
            continue;
        }
        const std::uint64_t divisor = Divide(g, Gf2Polynomial(cofactor)).quotient.LowWord();
        if ((divisor & 1) != 0) {
            divisors.push_back(static_cast<std::uint32_t>(divisor));
        }
    }
    std::sort(divisors.begin(), divisors.end());
    return divisors;
}
