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

}  // namespace

Gf2Polynomial::Gf2Polynomial(std::uint64_t low) {
    if (low != 0) {
        words_.push_back(low);
    }
}

Gf2Polynomial Gf2Polynomial::FromBytesMsbFirst(std::span<const std::uint8_t> bytes) {
    Gf2Polynomial made;
    made.words_.assign((bytes.size() + 7) / 8, 0);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::size_t fromEnd = bytes.size() - 1 - i;
        made.words_[fromEnd / 8] |= std::uint64_t{bytes[i]} << (8 * (fromEnd % 8));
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
    while (!b.IsZero()) {
        a.Reduce(b);
        std::swap(a, b);
    }
    return a;
}

Gf2EuclidPart::Gf2EuclidPart(Gf2Polynomial a, Gf2Polynomial b, int lowDegree)
    : first(std::move(a)), second(std::move(b)) {
    const auto secondCofactorDegree = [&] {
        return std::max(secondOfA.Degree(), secondOfB.Degree());
    };
    while (!second.IsZero() && second.Degree() > secondCofactorDegree() + lowDegree) {
        const int divisorDegree = second.Degree();
        for (int degree = first.Degree(); degree >= divisorDegree; degree = first.Degree()) {
            const auto shift = static_cast<unsigned>(degree - divisorDegree);
            first.AddShiftedWithin(second, shift);
            firstOfA.AddShifted(secondOfA, shift);
            firstOfB.AddShifted(secondOfB, shift);
        }
        std::swap(first, second);
        std::swap(firstOfA, secondOfA);
        std::swap(firstOfB, secondOfB);
    }
}

Gf2Polynomial Gf2EuclidPart::GcdWithLowTerms(const Gf2Polynomial& p, const Gf2Polynomial& q) const {
    Gf2Polynomial a = first;
    a ^= Multiply(firstOfA, p);
    a ^= Multiply(firstOfB, q);
    Gf2Polynomial b = second;
    b ^= Multiply(secondOfA, p);
    b ^= Multiply(secondOfB, q);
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
