#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Two rows of n 64-bit words taken in place by a matrix of one-word polynomials over GF(2):
// (first, second) := (factors[0] * first + factors[1] * second,
//                     factors[2] * first + factors[3] * second).
// Each row has n + 1 words, its top one zero on entry. The word steps of a long gcd spend their
// time here.
using Gf2MultiplyRows = void (*)(std::uint64_t* first, std::uint64_t* second, std::size_t n,
                                 const std::array<std::uint64_t, 4>& factors);

// One shift for each term of the factors: the definition, on any CPU.
void Gf2MultiplyRowsBitwise(std::uint64_t* first, std::uint64_t* second, std::size_t n,
                            const std::array<std::uint64_t, 4>& factors);

// PCLMULQDQ, in a file of its own built for it; x86 builds only.
void Gf2MultiplyRowsClmul(std::uint64_t* first, std::uint64_t* second, std::size_t n,
                          const std::array<std::uint64_t, 4>& factors);

// VPCLMULQDQ on 256-bit registers (AVX2), likewise.
void Gf2MultiplyRowsClmulAvx2(std::uint64_t* first, std::uint64_t* second, std::size_t n,
                              const std::array<std::uint64_t, 4>& factors);

// VPCLMULQDQ on 512-bit registers (AVX-512 F), likewise.
void Gf2MultiplyRowsClmulAvx512(std::uint64_t* first, std::uint64_t* second, std::size_t n,
                                const std::array<std::uint64_t, 4>& factors);

// Every carry-less kernel this CPU runs, the fastest last: for tests to hold each to the
// bitwise one.
std::vector<Gf2MultiplyRows> CarrylessMultiplyRowsKernels();

// The CPU's fastest carry-less multiply, or nullptr where it has none: multiplied bit by bit, word
// steps are slower than Euclid's steps of one term, which then take the whole gcd.
Gf2MultiplyRows CarrylessMultiplyRows();
