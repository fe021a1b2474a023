#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>

#include "core/gf2_polynomial.h"

// The gcd of a layout's first two differences with their stored values added,
// gcd(D1 + s1, D2 + s2), shared by the layouts that differ only in how many header bytes they
// leave out. Reversed (x^i taken to x^(N - i), N the difference's degree bound), a difference
// over fewer bytes is the one over the widest span with low terms added, the left-out bytes',
// and the stored values stand at the top: so one half of Euclid's steps for each pair of
// stored values serves every header (Gf2EuclidPart). A divisor with a term x^0 divides a
// polynomial exactly when its reversal divides the reversal, so the reversed gcd gives the
// degree of the gcd; the gcd itself is taken only when that degree is 32 or more.
class HeaderSharedGcd {
  public:
    // The two differences' messages over the widest span, reversed, each of 8 * bytes[k] bits.
    HeaderSharedGcd(std::array<Gf2Polynomial, 2> reversedMessages,
                    std::array<std::uint64_t, 2> bytes);

    // gcd(differences[0] + stored[0], differences[1] + stored[1]) when it has degree 32 or more,
    // else zero: differences are the messages' times x^32 over this layout's span, leftOut the
    // reversed messages of the bytes it leaves out beyond the widest span.
    Gf2Polynomial GcdOfFirstTwo(const std::array<const Gf2Polynomial*, 2>& differences,
                                const std::array<std::uint32_t, 2>& stored,
                                const std::array<Gf2Polynomial, 2>& leftOut);

  private:
    std::array<Gf2Polynomial, 2> reversedMessages_;
    std::array<std::uint64_t, 2> bytes_;
    std::map<std::pair<std::uint32_t, std::uint32_t>, Gf2EuclidPart> parts_;  // by stored
};
