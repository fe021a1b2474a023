#pragma once

#include <cstddef>
#include <cstdint>

// out[0, n] += a[0, n) * m over GF(2): a polynomial of n 64-bit words times one word, added
// into n + 1 words. The word steps of a long gcd spend their time here.
using Gf2MultiplyAddWord = void (*)(std::uint64_t* out, const std::uint64_t* a, std::size_t n,
                                    std::uint64_t m);

// One shift for each term of m: the definition, on any CPU.
void Gf2MultiplyAddWordBitwise(std::uint64_t* out, const std::uint64_t* a, std::size_t n,
                               std::uint64_t m);

// PCLMULQDQ, in a file of its own built for it; x86 builds only.
void Gf2MultiplyAddWordClmul(std::uint64_t* out, const std::uint64_t* a, std::size_t n,
                             std::uint64_t m);

// The CPU's carry-less multiply, or nullptr where it has none: multiplied bit by bit, word steps
// are slower than Euclid's steps of one term, which then take the whole gcd.
Gf2MultiplyAddWord CarrylessMultiplyAddWord();
