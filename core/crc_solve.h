#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/crc_identify.h"
#include "core/crc_models.h"
#include "core/crc_sample_scan.h"

// Any CRC-32 model solved from samples rather than looked up, in every layout that the catalogue
// search tries (core/crc_identify.h). With the message bits M, the register from zero R(M) =
// M * x^32 mod P, and a sample of n bytes stores (refout reflecting)
//     R(M) + init * x^(8n) + xorout'    (mod P).
// Two samples of one length differ by R(M1 + M2), whatever the start and final XOR, so P divides
// (M1 + M2) * x^32 + (stored1 + stored2): the gcd of such differences gives the generator. With
// it, start and final XOR are linear in the stored values and come out of a linear system over
// GF(2), which samples of another length make whole. The catalogue's generators are solved for
// too, on the registers that the scan passed over every sample, however long; the gcd needs the
// bytes, so it runs when every sample is held (CrcSampleScan::kHeldBytes).

struct SolvedFit {
    CrcParameters model;
    CrcLayout layout;
    // 0 when the samples pin start and final XOR down; otherwise the bits of the start that they
    // leave free, each start with a final XOR of its own (32: any start). The model shows the
    // simplest such pair.
    unsigned freeBits = 0;
    // How many bits of the samples checked the model beyond those that determined it: random
    // data passes each fit with a chance of 1 in 2^checkBits.
    unsigned checkBits = 0;
};

// What the samples lack for a model, judged from their lengths.
enum class SolveMissing {
    kNothing,
    kNoTwoOfOneLength,     // every length differs: no difference gives a generator
    kAnotherLength,        // all of one length: start and final XOR stay together
    kThirdOfOneLength,     // one pair of each length: its difference has too many divisors
    kCatalogueGenerators,  // a sample too long to hold: only the catalogue's generators
};

struct CrcSolution {
    // Simplest first: catalogue models first, pinned ones before free ones, then as the
    // catalogue search orders its fits.
    std::vector<SolvedFit> fits;
    // The systems solved and the gcds taken, for the chance of a coincidence.
    std::uint64_t tried = 0;
    SolveMissing missing = SolveMissing::kNothing;
    std::size_t mostOfOneLength = 0;  // the most samples that share a length
};

// The models that fit every sample and that the catalogue search did not find as they are, in
// a layout, generator and reflection of none of its fits.
CrcSolution SolveCrc(std::span<const CrcSampleScan> samples, const CrcIdentification& catalogue);

// The catalogue's name of the model, or "" for one outside it.
std::string_view CatalogueName(const CrcParameters& model);

// The register after a whole codeword of the model, reflected when refout, before the final
// XOR: the catalogue's residue, xorout' * x^32 mod P.
std::uint32_t Residue(const CrcParameters& model);
