#include "core/gf2_polynomial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <tuple>
#include <vector>

#include "core/crc_polynomial_math.h"

namespace {

// The reference: a polynomial as one coefficient per entry, x^0 first, worked bit by bit.
using Bits = std::vector<int>;

Bits Trimmed(Bits bits) {
    while (!bits.empty() && bits.back() == 0) {
        bits.pop_back();
    }
    return bits;
}

Bits RandomBits(std::size_t count, std::mt19937& random) {
    Bits bits(count);
    for (int& bit : bits) {
        bit = static_cast<int>(random() & 1);
    }
    if (!bits.empty()) {
        bits.back() = 1;
    }
    return bits;
}

Gf2Polynomial FromBits(const Bits& bits) {
    Gf2Polynomial made;
    for (std::size_t i = 0; i < bits.size(); ++i) {
        if (bits[i] != 0) {
            made.AddPower(static_cast<unsigned>(i));
        }
    }
    return made;
}

Bits ToBits(const Gf2Polynomial& polynomial) {
    Bits bits(static_cast<std::size_t>(polynomial.Degree() + 1));
    for (std::size_t i = 0; i < bits.size(); ++i) {
        bits[i] = polynomial.Coefficient(static_cast<unsigned>(i)) ? 1 : 0;
    }
    return bits;
}

Bits ProductBitwise(const Bits& a, const Bits& b) {
    Bits product(a.size() + b.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) {
            product[i + j] ^= a[i] & b[j];
        }
    }
    return Trimmed(product);
}

// Long division, one coefficient at a time.
Bits RemainderBitwise(Bits a, const Bits& divisor) {
    for (std::size_t top = a.size(); top-- >= divisor.size();) {
        if (a[top] != 0) {
            for (std::size_t j = 0; j < divisor.size(); ++j) {
                a[top - (divisor.size() - 1) + j] ^= divisor[j];
            }
        }
        if (top == 0) {
            break;
        }
    }
    return Trimmed(a);
}

Bits GcdBitwise(Bits a, Bits b) {
    while (!Trimmed(b).empty()) {
        a = RemainderBitwise(a, Trimmed(b));
        std::swap(a, b);
    }
    return Trimmed(a);
}

// Lengths around the words' ends, from one coefficient to several words.
constexpr std::size_t kLengths[] = {1, 2, 31, 63, 64, 65, 127, 128, 200, 513};

TEST(Gf2Polynomial, MultipliesDividesAndFindsGcdsAsTheBitwiseReference) {
    std::mt19937 random(40);
    for (const std::size_t aLength : kLengths) {
        for (const std::size_t bLength : kLengths) {
            SCOPED_TRACE(testing::Message() << aLength << " and " << bLength << " coefficients");
            const Bits a = RandomBits(aLength, random);
            const Bits b = RandomBits(bLength, random);
            const Bits common = RandomBits(1 + aLength % 40, random);
            EXPECT_EQ(ToBits(Multiply(FromBits(a), FromBits(b))), ProductBitwise(a, b));
            EXPECT_EQ(ToBits(Remainder(FromBits(a), FromBits(b))), RemainderBitwise(a, b));
            const Gf2Division division = Divide(FromBits(a), FromBits(b));
            Gf2Polynomial back = Multiply(division.quotient, FromBits(b));
            back ^= division.remainder;
            EXPECT_EQ(ToBits(back), a);
            const Bits aTimes = ProductBitwise(a, common);
            const Bits bTimes = ProductBitwise(b, common);
            EXPECT_EQ(ToBits(Gcd(FromBits(aTimes), FromBits(bTimes))), GcdBitwise(aTimes, bTimes));
        }
    }
}

struct PairCase {
    const char* name;
    Gf2Polynomial a;
    Gf2Polynomial b;
};

// Random pairs and those that end Euclid early or take it down unusual paths.
std::vector<PairCase> PairCases(std::mt19937& random) {
    const auto polynomial = [&](std::size_t length) {
        return FromBits(RandomBits(length, random));
    };
    const Gf2Polynomial common = polynomial(40);
    const Gf2Polynomial longer = polynomial(3000);
    Gf2Polynomial powerOfX;
    powerOfX.AddPower(2499);
    return {
        {"random", polynomial(2000), polynomial(1990)},
        {"a common factor", Multiply(polynomial(1500), common), Multiply(polynomial(1400), common)},
        {"a long common factor", Multiply(polynomial(700), longer),
         Multiply(polynomial(690), longer)},
        {"equal", longer, longer},
        {"one a multiple of the other", Multiply(longer, polynomial(300)), longer},
        {"a zero", {}, longer},
        {"b zero", longer, {}},
        {"both zero", {}, {}},
        {"degree 0", Gf2Polynomial(1), longer},
        {"very unequal degrees", polynomial(20), longer},
        {"both short", polynomial(20), polynomial(25)},
        {"a power of x and a long one", powerOfX, longer},
        {"a power of x and a lower one", powerOfX, Gf2Polynomial(std::uint64_t{1} << 40)},
    };
}

// Pairs sharing their high terms, with low terms of their own added: the part of Euclid that
// they share must leave the gcd of each as the whole Euclid finds it.
TEST(Gf2Polynomial, FinishesASharedEuclidAsTheWholeOne) {
    std::mt19937 random(41);
    const auto word = [&] { return random() | std::uint64_t{random()} << 32; };
    // Low terms of one word and of two, whose high word's products go a word up.
    const auto twoWords = [&] {
        Gf2Polynomial terms(word());
        terms.AddShifted(Gf2Polynomial(word() | std::uint64_t{1} << 63), 64);
        return terms;
    };
    Gf2Polynomial topOf128;
    topOf128.AddPower(127);
    for (const PairCase& c : PairCases(random)) {
        for (const int lowDegree : {32, 128}) {
            const Gf2EuclidPart part(c.a, c.b, lowDegree);
            const auto low = [&] {
                return lowDegree == 32 ? Gf2Polynomial(random() & 0xFFFFFFFF) : twoWords();
            };
            for (int round = 0; round < 4; ++round) {
                const Gf2Polynomial p = round == 3 && lowDegree == 128 ? topOf128 : low();
                const Gf2Polynomial q = round == 0 ? Gf2Polynomial() : low();
                Gf2Polynomial a = c.a;
                a ^= p;
                Gf2Polynomial b = c.b;
                b ^= q;
                EXPECT_EQ(part.GcdWithLowTerms(p, q), GcdByTerms(a, b))
                    << c.name << ", low degree " << lowDegree << ", round " << round;
            }
            // What is left to do is the second's length times the first's.
            EXPECT_LE(part.second.Degree(),
                      std::max(c.a.Degree(), c.b.Degree()) / 2 + lowDegree / 2 + 48)
                << c.name << ": the steps go halfway";
        }
    }
}

// Each multiply the word steps may take: bit by bit everywhere, and the CPU's where it has them.
std::vector<Gf2MultiplyRows> Multipliers() {
    std::vector<Gf2MultiplyRows> multipliers = CarrylessMultiplyRowsKernels();
    multipliers.insert(multipliers.begin(), Gf2MultiplyRowsBitwise);
    return multipliers;
}

std::vector<std::uint64_t> WordsOf(const Gf2Polynomial& polynomial, std::size_t count) {
    std::vector<std::uint64_t> words(count);
    for (std::size_t i = 0; i < count; ++i) {
        words[i] = polynomial.WordAt(static_cast<unsigned>(64 * i));
    }
    return words;
}

TEST(Gf2Polynomial, MultipliesRowsByAWordMatrixAsTheProducts) {
    std::mt19937 random(42);
    const auto word = [&] { return random() | std::uint64_t{random()} << 32; };
    for (const Gf2MultiplyRows multiply : Multipliers()) {
        // Lengths around the wide kernels' four and eight words, and factors whose products
        // fill both halves of every word.
        for (const std::size_t bits : {0u, 1u, 64u, 65u, 128u, 130u, 192u, 256u, 300u, 448u, 500u,
                                       520u, 960u, 1000u, 1025u}) {
            const Gf2Polynomial x = FromBits(RandomBits(bits, random));
            const Gf2Polynomial y = FromBits(RandomBits(bits / 2, random));
            const std::uint64_t ones = ~std::uint64_t{0};
            for (const std::array<std::uint64_t, 4>& factors :
                 {std::array<std::uint64_t, 4>{word(), std::uint64_t{1} << 63, 0, word()},
                  std::array<std::uint64_t, 4>{ones, ones, 1, ones}}) {
                const std::size_t n = (bits + 63) / 64;
                std::vector<std::uint64_t> first = WordsOf(x, n + 1);
                std::vector<std::uint64_t> second = WordsOf(y, n + 1);
                multiply(first.data(), second.data(), n, factors);
                const auto combination = [&](std::uint64_t ofX, std::uint64_t ofY) {
                    Gf2Polynomial made = Multiply(x, Gf2Polynomial(ofX));
                    made ^= Multiply(y, Gf2Polynomial(ofY));
                    return WordsOf(made, n + 1);
                };
                EXPECT_EQ(first, combination(factors[0], factors[1])) << bits << " coefficients";
                EXPECT_EQ(second, combination(factors[2], factors[3])) << bits << " coefficients";
            }
        }
    }
}

TEST(Gf2Polynomial, FindsGcdsByWordStepsAsByTerms) {
    std::mt19937 random(43);
    const std::vector<PairCase> cases = PairCases(random);
    for (const Gf2StepsOfTopWords stepsOf : Gf2StepsOfTopWordsVersions()) {
        for (const Gf2MultiplyRows multiply : Multipliers()) {
            for (const PairCase& c : cases) {
                EXPECT_EQ(GcdByWords(c.a, c.b, multiply, stepsOf), GcdByTerms(c.a, c.b)) << c.name;
            }
        }
    }
}

// Euclid's steps of one term on the whole rows, the row of the higher degree first, while the top
// 128 coefficients from the cut decide them: each row's degree from the cut at least its
// cofactors', and the cofactors within a word.
Gf2WordSteps StepsOfOneTerm(Gf2Polynomial r0, Gf2Polynomial r1, int cut) {
    Gf2Polynomial cofactors[2][2] = {{Gf2Polynomial(1), {}}, {{}, Gf2Polynomial(1)}};
    for (;;) {
        if (r0.Degree() < r1.Degree()) {
            std::swap(r0, r1);
            std::swap(cofactors[0], cofactors[1]);
        }
        const int d0 = r0.Degree() - cut;
        const int d1 = r1.Degree() - cut;
        const int c0 = std::max(cofactors[0][0].Degree(), cofactors[0][1].Degree());
        const int c1 = std::max(cofactors[1][0].Degree(), cofactors[1][1].Degree());
        const int shift = d0 - d1;
        if (d0 < c0 || d1 < c1 || c1 + shift > 63) {
            return {cofactors[0][0].LowWord(), cofactors[0][1].LowWord(), cofactors[1][0].LowWord(),
                    cofactors[1][1].LowWord()};
        }
        r0.AddShifted(r1, static_cast<unsigned>(shift));
        cofactors[0][0].AddShifted(cofactors[1][0], static_cast<unsigned>(shift));
        cofactors[0][1].AddShifted(cofactors[1][1], static_cast<unsigned>(shift));
    }
}

// Pairs whose first has a degree of 127 or more and no less than the second's.
std::vector<PairCase> StepCases(std::mt19937& random) {
    const auto polynomial = [&](std::size_t length) {
        return FromBits(RandomBits(length, random));
    };
    const auto plus = [](Gf2Polynomial a, unsigned power) {
        a.AddPower(power);
        return a;
    };
    const Gf2Polynomial longer = polynomial(400);
    const Gf2Polynomial common = polynomial(250);
    Gf2Polynomial powerOfX;
    powerOfX.AddPower(300);
    std::vector<PairCase> cases = {
        {"equal", longer, longer},
        {"equal but the last term", longer, plus(longer, 0)},
        {"equal in the top word", longer, plus(longer, 300)},
        {"equal in the top words", longer, plus(longer, 271)},
        {"a long common factor", Multiply(polynomial(120), common),
         Multiply(polynomial(110), common)},
        {"a power of x and the next lower", powerOfX, plus({}, 299)},
        {"a power of x and a long one", powerOfX, polynomial(290)},
        {"degree 0", longer, Gf2Polynomial(1)},
        {"second of one word", polynomial(128), Gf2Polynomial(random() | std::uint64_t{1} << 63)},
        {"both of two words", polynomial(128), polynomial(100)},
    };
    for (std::size_t gap = 0; gap < 140; ++gap) {
        cases.push_back({"random", polynomial(400), polynomial(400 - gap)});
    }
    return cases;
}

TEST(Gf2Polynomial, TakesEuclidsStepsOfOneTermAsFarAsTheTopWordsDecide) {
    std::mt19937 random(44);
    const std::vector<PairCase> cases = StepCases(random);
    for (const Gf2StepsOfTopWords stepsOf : Gf2StepsOfTopWordsVersions()) {
        for (const PairCase& c : cases) {
            const int cut = c.a.Degree() - 127;
            const auto top = [&](const Gf2Polynomial& row) {
                return Gf2TopWords{row.WordAt(static_cast<unsigned>(cut + 64)),
                                   row.WordAt(static_cast<unsigned>(cut))};
            };
            const Gf2WordSteps steps = stepsOf(top(c.a), top(c.b));
            const Gf2WordSteps expected = StepsOfOneTerm(c.a, c.b, cut);
            EXPECT_EQ(std::make_tuple(steps.firstOfFirst, steps.firstOfSecond, steps.secondOfFirst,
                                      steps.secondOfSecond),
                      std::make_tuple(expected.firstOfFirst, expected.firstOfSecond,
                                      expected.secondOfFirst, expected.secondOfSecond))
                << c.name << ", degrees " << c.a.Degree() << " and " << c.b.Degree();
        }
    }
}

TEST(Gf2Polynomial, ReadsBytesWithTheFirstBitHighest) {
    const std::uint8_t bytes[] = {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x03};
    Gf2Polynomial expected;
    for (const unsigned power : {79u, 8u, 1u, 0u}) {
        expected.AddPower(power);
    }
    EXPECT_EQ(Gf2Polynomial::FromBytesMsbFirst(bytes), expected);
    EXPECT_TRUE(Gf2Polynomial::FromBytesMsbFirst({}).IsZero());
    // Every length around the words' ends, with leading zero bytes too.
    std::mt19937 random(45);
    for (std::size_t length = 1; length <= 25; ++length) {
        std::vector<std::uint8_t> some(length);
        std::generate(some.begin(), some.end(),
                      [&] { return static_cast<std::uint8_t>(random()); });
        some[0] = length % 3 == 0 ? 0 : some[0];
        Gf2Polynomial bitByBit;
        for (std::size_t bit = 0; bit < 8 * length; ++bit) {
            if ((some[length - 1 - bit / 8] >> (bit % 8) & 1) != 0) {
                bitByBit.AddPower(static_cast<unsigned>(bit));
            }
        }
        EXPECT_EQ(Gf2Polynomial::FromBytesMsbFirst(some), bitByBit) << length << " bytes";
    }
}

// The one-step-per-power x^n mod P of the folding constants is the reference.
TEST(Gf2Polynomial, RaisesXModuloAGeneratorAsStepByStep) {
    const std::uint32_t generators[] = {0x04C11DB7, 0x741B8CD7, 0x000000AF, 0x1EDC6F41};
    for (const std::uint32_t generator : generators) {
        Gf2Polynomial modulus(generator);
        modulus.AddPower(32);
        for (const std::uint64_t n : {0u, 1u, 31u, 32u, 33u, 64u, 1000u, 32768u, 99999u}) {
            EXPECT_EQ(XPowMod(n, modulus).LowWord(), XPowMod(n, generator))
                << "x^" << n << " mod " << std::hex << generator;
        }
    }
}

TEST(Gf2Polynomial, FindsEveryDegree32DivisorOfACommonFactor) {
    std::mt19937 random(32);
    for (const int cofactorDegree : {0, 1, 5, kLargestCofactorDegree}) {
        for (int round = 0; round < 4; ++round) {
            const std::uint32_t generator = static_cast<std::uint32_t>(random()) | 1;
            Gf2Polynomial divisor(generator);
            divisor.AddPower(32);
            Gf2Polynomial cofactor(random() & ((std::uint64_t{1} << cofactorDegree) - 1));
            cofactor.AddPower(static_cast<unsigned>(cofactorDegree));
            const Gf2Polynomial g = Multiply(divisor, cofactor);
            const std::vector<std::uint32_t> found = DivisorsOfDegree32(g);
            EXPECT_TRUE(std::ranges::binary_search(found, generator))
                << std::hex << generator << " times a cofactor of degree " << cofactorDegree;
            for (const std::uint32_t each : found) {
                Gf2Polynomial other(each);
                other.AddPower(32);
                EXPECT_TRUE(Remainder(g, other).IsZero()) << std::hex << each;
            }
        }
    }
    Gf2Polynomial tooLarge(1);
    tooLarge.AddPower(33 + kLargestCofactorDegree);
    EXPECT_TRUE(DivisorsOfDegree32(tooLarge).empty());
    EXPECT_TRUE(DivisorsOfDegree32(Gf2Polynomial(0xFFFFFFFF)).empty());
}

}  // namespace
