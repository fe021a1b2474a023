#include "core/crc_solve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "core/byte_order.h"
#include "tests/core/identify_samples.h"

namespace {

CrcParameters RandomModel(unsigned seed) {
    std::mt19937 random(seed);
    const std::uint32_t polynomial = static_cast<std::uint32_t>(random()) | 1;
    const std::uint32_t init = static_cast<std::uint32_t>(random());
    const std::uint32_t xorout = static_cast<std::uint32_t>(random());
    const unsigned reflection = random() % 4;
    return {polynomial, init, (reflection & 1) != 0, (reflection & 2) != 0, xorout};
}

// The samples of the model in the layout, dataWords words of data after the header each.
std::vector<CrcSampleScan> Samples(const CrcParameters& model, const CrcLayout& layout,
                                   const std::vector<std::size_t>& dataWords, unsigned seed) {
    std::vector<CrcSampleScan> scans;
    for (const std::size_t words : dataWords) {
        scans.push_back(
            Scan(MakeSample(model, layout, layout.header + words * layout.wordSize, ++seed).bytes));
    }
    return scans;
}

bool SameLayout(const CrcLayout& a, const CrcLayout& b) {
    return a.place == b.place && a.littleEndian == b.littleEndian && a.header == b.header &&
           a.wordSize == b.wordSize;
}

// Models alike or with a start and final XOR that give the same CRC of every message.
bool SameCrcs(const CrcParameters& a, const CrcParameters& b) {
    for (std::size_t length = 1; length < 40; ++length) {
        const std::vector<std::uint8_t> bytes = RandomBytes(length, 77);
        if (CrcOfParametersBitwise(a, bytes) != CrcOfParametersBitwise(b, bytes)) {
            return false;
        }
    }
    return true;
}

const CrcIdentification kNoCatalogueFit;

// Three samples of one length give the generator, up to the other divisors of degree 32 of their
// differences' common factor; two of other lengths part start from final XOR and settle the
// divisor: the model comes back, alone, in whichever layout it was stored.
TEST(SolveCrc, GivesBackAnyModelInEveryLayout) {
    unsigned seed = 400;
    for (const CrcPlace place : {CrcPlace::kLast, CrcPlace::kFirst}) {
        for (const bool littleEndian : {false, true}) {
            for (const unsigned header : {0u, 5u, kMaxHeader}) {
                for (const unsigned wordSize : {1u, 2u, 4u}) {
                    const CrcParameters model = RandomModel(++seed);
                    const CrcLayout layout{place, littleEndian, header, wordSize};
                    SCOPED_TRACE(testing::Message()
                                 << "seed " << seed << " place " << static_cast<int>(place)
                                 << " little-endian " << littleEndian << " header " << header
                                 << " words of " << wordSize);
                    const std::vector<CrcSampleScan> samples =
                        Samples(model, layout, {24, 24, 24, 37, 50}, seed);
                    const CrcSolution solved = SolveCrc(samples, kNoCatalogueFit);
                    ASSERT_EQ(solved.fits.size(), 1u);
                    EXPECT_EQ(solved.fits[0].model.polynomial, model.polynomial);
                    EXPECT_TRUE(SameCrcs(solved.fits[0].model, model));
                    EXPECT_TRUE(SameLayout(solved.fits[0].layout, layout));
                    EXPECT_EQ(solved.fits[0].freeBits, 0u);
                    EXPECT_GE(solved.fits[0].checkBits, 64u);
                }
            }
        }
    }
}

// A catalogue generator with a start and final XOR of its own, input and output reflected
// apart, over samples too long to hold: solved on the registers the scan passed over them.
TEST(SolveCrc, SolvesTheCatalogueGeneratorsOverLongSamples) {
    const CrcParameters model{0x04C11DB7, 0x12345678, true, false, 0x0F0F0F0F};
    const CrcLayout layout{CrcPlace::kLast, true, 2, 1};
    const std::vector<CrcSampleScan> samples = Samples(model, layout, {5000, 70001, 9000}, 7);
    const CrcSolution solved = SolveCrc(samples, kNoCatalogueFit);
    ASSERT_EQ(solved.fits.size(), 1u);
    EXPECT_EQ(solved.fits[0].model, model);
    EXPECT_TRUE(SameLayout(solved.fits[0].layout, layout));
}

// What the samples lack, from their lengths; a start and final XOR that samples of one length
// cannot part come out as the simplest pair, with the start free.
TEST(SolveCrc, SaysWhatTheSamplesLack) {
    struct Case {
        std::string_view name;
        CrcParameters model;
        std::vector<std::size_t> lengths;
        SolveMissing missing;
        unsigned freeBits;  // of the fits, if any
        std::size_t fits;
    };
    const CrcParameters catalogueGenerator{0x04C11DB7, 0x12345678, false, false, 0};
    const CrcParameters unknownGenerator{0x741B8CD7, 0x12345678, false, false, 0};
    const Case cases[] = {
        {"every length differs",
         unknownGenerator,
         {100, 120, 140},
         SolveMissing::kNoTwoOfOneLength,
         0,
         0},
        {"one pair and another length",
         unknownGenerator,
         {100, 100, 140},
         SolveMissing::kThirdOfOneLength,
         0,
         0},
        {"a catalogue generator, two of one length",
         catalogueGenerator,
         {100, 100},
         SolveMissing::kAnotherLength,
         32,
         1},
        {"three of one length",
         unknownGenerator,
         {100, 100, 100},
         SolveMissing::kAnotherLength,
         32,
         1},
    };
    const CrcLayout layout{CrcPlace::kLast, false, 0, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CrcSolution solved =
            SolveCrc(Samples(c.model, layout, c.lengths, 9), kNoCatalogueFit);
        EXPECT_EQ(solved.missing, c.missing);
        ASSERT_EQ(solved.fits.size(), c.fits);
        for (const SolvedFit& fit : solved.fits) {
            EXPECT_EQ(fit.freeBits, c.freeBits);
            EXPECT_EQ(fit.model.polynomial, c.model.polynomial);
            // Start 0 with its own final XOR: both give the samples' CRCs.
            EXPECT_EQ(fit.model.init, 0u);
        }
    }
}

TEST(SolveCrc, FindsNothingInRandomData) {
    std::vector<CrcSampleScan> samples;
    for (const std::size_t length : {300u, 300u, 300u, 300u, 500u}) {
        samples.push_back(Scan(RandomBytes(length, static_cast<unsigned>(samples.size()) + 50)));
    }
    const CrcSolution solved = SolveCrc(samples, kNoCatalogueFit);
    EXPECT_TRUE(solved.fits.empty());
    EXPECT_GT(solved.tried, 0u);
    EXPECT_EQ(solved.missing, SolveMissing::kNothing);
}

// "123456789" with each catalogue model's check value, beside samples of its own length and of
// two others, comes out as the model's name.
TEST(SolveCrc, NamesTheCatalogueModelsFromTheirCheckValues) {
    const std::uint8_t checkBytes[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    const CrcLayout layout{CrcPlace::kLast, false, 0, 1};
    for (const CrcModel& known : kCrcModels) {
        if (known.name.empty()) {
            continue;
        }
        SCOPED_TRACE(known.name);
        std::vector<std::uint8_t> check(std::begin(checkBytes), std::end(checkBytes));
        check.resize(13);
        StoreBigEndian32(CheckValue(known), check.data() + 9);
        std::vector<CrcSampleScan> samples =
            Samples(ParametersOf(known), layout, {9, 9, 30, 45}, 11);
        samples.push_back(Scan(check));
        const CrcSolution solved = SolveCrc(samples, kNoCatalogueFit);
        ASSERT_EQ(solved.fits.size(), 1u);
        EXPECT_EQ(CatalogueName(solved.fits[0].model), known.name);
    }
}

// The catalogue's published residues.
TEST(SolveCrc, GivesTheCatalogueResidues) {
    struct Case {
        std::string_view name;
        std::uint32_t residue;
    };
    const Case cases[] = {
        {"CRC-32/ISO-HDLC", 0xDEBB20E3}, {"CRC-32/BZIP2", 0xC704DD7B},
        {"CRC-32/ISCSI", 0xB798B438},    {"CRC-32/AUTOSAR", 0x904CDDBF},
        {"CRC-32/MPEG-2", 0x00000000},   {"CRC-32/BASE91-D", 0x45270551},
    };
    for (const Case& c : cases) {
        const auto known = std::find_if(kCrcModels.begin(), kCrcModels.end(),
                                        [&](const CrcModel& m) { return m.name == c.name; });
        ASSERT_NE(known, kCrcModels.end());
        EXPECT_EQ(Residue(ParametersOf(*known)), c.residue) << c.name;
    }
}

}  // namespace
