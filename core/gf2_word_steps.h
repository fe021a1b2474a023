#pragma once

#include <cstdint>
#include <vector>

// Rows (first, second) = rows of a pair of polynomials taken by Euclid's steps:
// first = firstOfFirst * a + firstOfSecond * b, and second likewise, with each cofactor one word.
struct Gf2WordSteps {
    std::uint64_t firstOfFirst = 1;
    std::uint64_t firstOfSecond = 0;
    std::uint64_t secondOfFirst = 0;
    std::uint64_t secondOfSecond = 1;

    bool Any() const {
        return firstOfFirst != 1 || firstOfSecond != 0 || secondOfFirst != 0 || secondOfSecond != 1;
    }
};

// The top 128 coefficients of a row from a cut, x^cut at bit 0 of low.
struct Gf2TopWords {
    std::uint64_t high;
    std::uint64_t low;
};

// The steps that the top words of two rows cut at one place decide: a cut-off term times a
// cofactor reaches at most to the cofactor's degree, so a row's coefficients at and above its
// cofactors' degree are the whole row's, and a step is taken only on those. Each step adds a
// multiple of one row to the other, so the matrix has determinant 1 whatever it decided. The long
// gcds spend most of their time here, one step per quotient term.
using Gf2StepsOfTopWords = Gf2WordSteps (*)(Gf2TopWords first, Gf2TopWords second);

// On any CPU.
Gf2WordSteps Gf2StepsOfTopWordsBaseline(Gf2TopWords first, Gf2TopWords second);

// With LZCNT, in a file of its own built for it; x86 builds only. A leading term's place is on
// every step's path, where LZCNT takes a cycle and BSR several.
Gf2WordSteps Gf2StepsOfTopWordsLzcnt(Gf2TopWords first, Gf2TopWords second);

// Every version this CPU runs, the fastest last: for tests to hold each to the others.
std::vector<Gf2StepsOfTopWords> Gf2StepsOfTopWordsVersions();

// The CPU's fastest, chosen once.
Gf2StepsOfTopWords Gf2FastestStepsOfTopWords();
