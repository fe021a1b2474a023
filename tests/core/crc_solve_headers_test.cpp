#include "core/crc_solve_headers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/reflected_crc.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The bytes' polynomial with its coefficients in the opposite order: the last byte first, each
// byte's bits reversed.
Gf2Polynomial ReversedOf(Bytes bytes) {
    std::reverse(bytes.begin(), bytes.end());
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(ReverseBits32(byte) >> 24);
    }
    return Gf2Polynomial::FromBytesMsbFirst(bytes);
}

Gf2Polynomial TimesX32(const Bytes& bytes) {
    Gf2Polynomial shifted;
    shifted.AddShifted(Gf2Polynomial::FromBytesMsbFirst(bytes), 32);
    return shifted;
}

// A difference of two messages over a widest span, and a stored value for each header.
struct Difference {
    Bytes widest;
    std::array<std::uint32_t, 17> stored{};
};

struct Case {
    std::string name;
    std::array<Difference, 2> differences;
};

Bytes RandomBytes(std::size_t count, std::mt19937& random) {
    Bytes bytes(count);
    std::generate(bytes.begin(), bytes.end(), [&] { return static_cast<std::uint8_t>(random()); });
    return bytes;
}

std::array<std::uint32_t, 17> RandomStored(std::mt19937& random) {
    std::array<std::uint32_t, 17> stored{};
    std::generate(stored.begin(), stored.end(),
                  [&] { return static_cast<std::uint32_t>(random()); });
    return stored;
}

// A stored value that makes the message at a header a multiple of generator.
std::uint32_t StoredDividing(const Bytes& message, const Gf2Polynomial& generator) {
    return static_cast<std::uint32_t>(Remainder(TimesX32(message), generator).LowWord());
}

std::vector<Case> Cases(std::mt19937& random) {
    Gf2Polynomial generator(random() | 1);
    generator.AddPower(32);
    std::vector<Case> cases;
    cases.push_back({"random",
                     {{{RandomBytes(300, random), RandomStored(random)},
                       {RandomBytes(250, random), RandomStored(random)}}}});
    // A generator that divides both at a few headers only, up to all 16 bytes left out.
    Case planted{"a generator at some headers",
                 {{{RandomBytes(300, random), RandomStored(random)},
                   {RandomBytes(300, random), RandomStored(random)}}}};
    for (Difference& difference : planted.differences) {
        for (const std::ptrdiff_t header : {5, 12, 16}) {
            difference.stored[static_cast<std::size_t>(header)] = StoredDividing(
                Bytes(difference.widest.begin() + header, difference.widest.end()), generator);
        }
    }
    cases.push_back(planted);
    const Bytes shared = RandomBytes(280, random);
    cases.push_back({"equal", {{{shared, RandomStored(random)}, {shared, {}}}}});
    cases.back().differences[1].stored = cases.back().differences[0].stored;
    // Messages ending in zero bytes with nothing stored: x^k divides both.
    Bytes zeroEnd0 = RandomBytes(260, random);
    Bytes zeroEnd1 = RandomBytes(200, random);
    std::fill(zeroEnd0.end() - 9, zeroEnd0.end(), 0);
    std::fill(zeroEnd1.end() - 7, zeroEnd1.end(), 0);
    cases.push_back({"powers of x", {{{zeroEnd0, {}}, {zeroEnd1, {}}}}});
    cases.push_back({"a zero difference",
                     {{{RandomBytes(200, random), RandomStored(random)}, {Bytes(200, 0), {}}}}});
    Case degreeZero{"degree 0", {{{Bytes(120, 0), {}}, {RandomBytes(120, random), {}}}}};
    degreeZero.differences[0].stored.fill(1);
    cases.push_back(degreeZero);
    // Differences only in the header bytes: zero from header 3 on.
    Bytes headerOnly(150, 0);
    headerOnly[2] = 0x41;
    cases.push_back({"a difference in the header alone",
                     {{{headerOnly, {}}, {RandomBytes(150, random), RandomStored(random)}}}});
    return cases;
}

// Every header of a group, in order, as the solver meets them: each must give the whole
// gcd when its degree is 32 or more and zero when it is lower.
TEST(HeaderSharedGcd, GivesTheGcdOfEveryHeaderWhereItHasDegree32) {
    std::mt19937 random(44);
    for (const Case& c : Cases(random)) {
        const std::array<Difference, 2>& d = c.differences;
        HeaderSharedGcd shared({ReversedOf(d[0].widest), ReversedOf(d[1].widest)},
                               {d[0].widest.size(), d[1].widest.size()});
        for (std::size_t header = 0; header <= 16; ++header) {
            std::array<Gf2Polynomial, 2> differences;
            std::array<Gf2Polynomial, 2> leftOut;
            std::array<Gf2Polynomial, 2> whole;
            std::array<std::uint32_t, 2> stored{};
            for (std::size_t k = 0; k < 2; ++k) {
                const auto at = d[k].widest.begin() + static_cast<std::ptrdiff_t>(header);
                differences[k] = TimesX32(Bytes(at, d[k].widest.end()));
                leftOut[k] = ReversedOf(Bytes(d[k].widest.begin(), at));
                stored[k] = d[k].stored[header];
                whole[k] = differences[k];
                whole[k] ^= Gf2Polynomial(stored[k]);
            }
            const Gf2Polynomial expected = GcdByTerms(whole[0], whole[1]);
            const Gf2Polynomial got =
                shared.GcdOfFirstTwo({&differences[0], &differences[1]}, stored, leftOut);
            EXPECT_EQ(got, expected.Degree() >= 32 ? expected : Gf2Polynomial())
                << c.name << ", header " << header;
            // The same stored values again take the steps already taken.
            EXPECT_EQ(shared.GcdOfFirstTwo({&differences[0], &differences[1]}, stored, leftOut),
                      got)
                << c.name << ", header " << header;
        }
    }
}

}  // namespace
