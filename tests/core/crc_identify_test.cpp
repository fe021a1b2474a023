#include "core/crc_identify.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <vector>

#include "core/crc_model_registers.h"
#include "core/work_team.h"
#include "tests/core/identify_samples.h"

namespace {

bool SameFit(const CrcFit& a, const CrcFit& b) {
    return a.model == b.model && a.layout.place == b.layout.place &&
           a.layout.littleEndian == b.layout.littleEndian && a.layout.header == b.layout.header &&
           a.layout.wordSize == b.layout.wordSize;
}

// The fits of a that b has too.
CrcIdentification Intersection(CrcIdentification a, const CrcIdentification& b) {
    std::erase_if(a.fits, [&](const CrcFit& fit) {
        return std::none_of(b.fits.begin(), b.fits.end(),
                            [&](const CrcFit& other) { return SameFit(fit, other); });
    });
    return a;
}

// Two samples in each combination, a short one whose spans are taken whole and a long one
// whose spans share a middle, are found as that combination and nothing else.
TEST(IdentifyCrc, FindsEveryModelInEveryLayout) {
    for (std::size_t model = 0; model < kCrcModels.size(); ++model) {
        for (const CrcPlace place : {CrcPlace::kLast, CrcPlace::kFirst, CrcPlace::kApart}) {
            for (const bool littleEndian : {false, true}) {
                for (const unsigned header : {0u, 3u, kMaxHeader}) {
                    for (const unsigned wordSize : {1u, 2u, 4u}) {
                        const CrcLayout layout{place, littleEndian, header, wordSize};
                        SCOPED_TRACE(testing::Message()
                                     << "model " << model << " place " << static_cast<int>(place)
                                     << " little-endian " << littleEndian << " header " << header
                                     << " words of " << wordSize);
                        const Sample shortOne = MakeSample(ParametersOf(kCrcModels[model]), layout,
                                                           header + 4 * wordSize, 1);
                        const Sample longOne = MakeSample(ParametersOf(kCrcModels[model]), layout,
                                                          header + 1000 * wordSize, 2);
                        const CrcSampleScan scans[] = {Scan(shortOne.bytes), Scan(longOne.bytes)};
                        // The CRCs apart differ: each sample is tried alone.
                        const CrcIdentification found =
                            place == CrcPlace::kApart
                                ? Intersection(IdentifyCrc({&scans[0], 1}, shortOne.crcApart),
                                               IdentifyCrc({&scans[1], 1}, longOne.crcApart))
                                : IdentifyCrc(scans);
                        ASSERT_EQ(found.fits.size(), 1u);
                        EXPECT_TRUE(SameFit(found.fits[0], {model, layout}));
                    }
                }
            }
        }
    }
}

// 100 bytes, CRC in the last or the first 4: 96 covered bytes less the header, whole 16-bit
// words for the 9 even headers and 32-bit words for the 5 that are multiples of 4; each of the
// 62 layouts in both byte orders for 15 models.
TEST(IdentifyCrc, CountsWhatItTriesWhenNothingFits) {
    const CrcSampleScan samples[] = {Scan(RandomBytes(100, 3))};
    const CrcIdentification found = IdentifyCrc(samples);
    EXPECT_TRUE(found.fits.empty());
    EXPECT_EQ(found.tried, 1860u);
}

// Only the combinations that every sample is long enough for count: an 8-byte sample leaves 4
// bytes to cover, fewer after a header.
TEST(IdentifyCrc, TriesOnlyWhatEverySampleHolds) {
    const CrcSampleScan samples[] = {Scan(RandomBytes(8, 4)), Scan(RandomBytes(100, 5))};
    // Last or first: headers 0 to 3 bytes, 16-bit words for headers 0 and 2, 32-bit words for 0.
    EXPECT_EQ(IdentifyCrc(samples).tried, 2u * (4 + 2 + 1) * 2 * kCrcModels.size());
}

// Simplest first: leading zero bytes leave a CRC of start 0 unchanged, so a CRC given apart
// over two zero bytes and "123456789" fits with each header up to 2, the whole span first.
TEST(IdentifyCrc, ListsTheSimplestFirst) {
    const std::vector<std::uint8_t> bytes = {0, 0, '1', '2', '3', '4', '5', '6', '7', '8', '9'};
    const CrcSampleScan samples[] = {Scan(bytes)};
    const CrcIdentification found = IdentifyCrc(samples, 0x89A1897F);
    ASSERT_GE(found.fits.size(), 3u);
    const CrcLayout apart{CrcPlace::kApart, false, 0, 1};
    EXPECT_TRUE(SameFit(found.fits[0], {12, apart}));
    EXPECT_EQ(found.fits[1].layout.header, 1u);
    EXPECT_EQ(found.fits[2].layout.header, 2u);
}

// The sample read in pieces of one length, on the team or on this thread alone.
CrcSampleScan ScanInPieces(std::span<const std::uint8_t> bytes, std::size_t piece, WorkTeam* team) {
    CrcSampleScan scan;
    while (!bytes.empty()) {
        const std::size_t taken = std::min(piece, bytes.size());
        scan.Update(bytes.first(taken), team);
        bytes = bytes.subspan(taken);
    }
    return scan;
}

TEST(ThreadedWorkTeam, RunsEveryTaskOnceInEveryRound) {
    WorkTeam team(3);
    for (const std::size_t tasks : {0u, 1u, 2u, 3u, 4u, 63u, 1000u}) {
        for (int round = 0; round < 20; ++round) {
            std::vector<std::atomic<int>> runs(tasks);
            team.Run(tasks, [&](std::size_t i) { runs[i].fetch_add(1); });
            for (std::size_t i = 0; i < tasks; ++i) {
                ASSERT_EQ(runs[i].load(), 1) << "task " << i << " of " << tasks;
            }
        }
    }
}

// A team's scan against one thread's, in pieces long enough for the team and, between them,
// pieces too short for it, so that words and the held-back CRC fall across both kinds.
TEST(ThreadedSampleScan, PassesOverTheMiddleAsOneThreadDoes) {
    struct Case {
        std::size_t length;
        std::size_t piece;
    };
    const Case cases[] = {
        {(256u << 10) + 3, 256u << 10},    {(1u << 20) + 1, (64u << 10) + 1},
        {(1u << 20) + 2, (96u << 10) + 7}, {3u << 20, 1u << 20},
        {(200u << 10) + 5, 70001},
    };
    WorkTeam team(4);
    const std::size_t registers = TheCrcModelRegisters().registers.size();
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes =
            RandomBytes(c.length, static_cast<unsigned>(c.length));
        const CrcSampleScan alone = ScanInPieces(bytes, c.piece, nullptr);
        const CrcSampleScan threaded = ScanInPieces(bytes, c.piece, &team);
        ASSERT_EQ(threaded.Length(), alone.Length());
        for (const unsigned wordSize : {1u, 2u, 4u}) {
            for (std::size_t r = 0; r < registers; ++r) {
                EXPECT_EQ(threaded.Middle(r, wordSize), alone.Middle(r, wordSize))
                    << c.length << " bytes in pieces of " << c.piece << ", register " << r
                    << ", words of " << wordSize;
            }
        }
        EXPECT_TRUE(std::ranges::equal(threaded.LastFour(), alone.LastFour()));
    }
}

}  // namespace
