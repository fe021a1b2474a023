#include "core/crc_combine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <vector>

#include "core/crc32.h"
#include "core/crc_engine.h"
#include "core/crc_run.h"
#include "core/reflected_crc.h"

namespace {

std::vector<std::uint8_t> RandomBytes(std::size_t count, std::mt19937& random) {
    std::vector<std::uint8_t> bytes(count);
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

// A bit order's update and the combine that joins its registers.
struct BitOrder {
    const char* name;
    std::uint32_t (*update)(std::uint32_t, std::span<const std::uint8_t>);
    std::uint32_t (*combine)(std::uint32_t, std::uint32_t, std::uint64_t);
};

constexpr BitOrder kMsbFirst{"most significant bit first", MsbCrcUpdate, MsbCrcCombine};
constexpr BitOrder kReflected{"reflected", ReflectedCrcUpdate, ReflectedCrcCombine};

// Each part from a zero register, joined in order, as the cores of a multi-core read do.
std::uint32_t CombinedOverParts(std::span<const std::uint8_t> bytes,
                                const std::vector<std::size_t>& cuts,
                                const BitOrder& order = kMsbFirst) {
    std::uint32_t crc = kCrcStart;
    std::size_t begin = 0;
    for (std::size_t end : cuts) {
        const std::span<const std::uint8_t> part = bytes.subspan(begin, end - begin);
        crc = order.combine(crc, order.update(0, part), part.size());
        begin = end;
    }
    return crc;
}

void ExpectPartsJoinedGiveTheWhole(const std::vector<std::uint8_t>& bytes, const BitOrder& order,
                                   std::mt19937& random) {
    const std::size_t length = bytes.size();
    const std::uint32_t whole = order.update(kCrcStart, bytes);
    for (int trial = 0; trial < 20; ++trial) {
        std::vector<std::size_t> cuts(1 + random() % 4);
        for (std::size_t& cut : cuts) {
            cut = length == 0 ? 0 : random() % (length + 1);
        }
        cuts.push_back(length);
        std::sort(cuts.begin(), cuts.end());
        SCOPED_TRACE(testing::Message() << "length " << length << " cut at " << cuts[0]);
        EXPECT_EQ(CombinedOverParts(bytes, cuts, order), whole);
    }
}

TEST(CrcCombineTest, PartsJoinedGiveTheWhole) {
    std::mt19937 random(29);
    for (const std::size_t length : {0, 1, 15, 16, 17, 255, 4096, 100000}) {
        for (const BitOrder& order : {kMsbFirst, kReflected}) {
            SCOPED_TRACE(order.name);
            ExpectPartsJoinedGiveTheWhole(RandomBytes(length, random), order, random);
        }
    }
}

TEST(CrcCombineTest, EmptyPartsChangeNothing) {
    const std::vector<std::uint8_t> bytes{'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    const std::uint32_t whole = MsbCrcUpdate(kCrcStart, bytes);
    EXPECT_EQ(MsbCrcCombine(whole, 0, 0), whole);
    EXPECT_EQ(MsbCrcCombine(kCrcStart, MsbCrcUpdate(0, bytes), bytes.size()), whole);
    EXPECT_EQ(CombinedOverParts(bytes, {0, 0, 4, 4, 9, 9}), whole);
}

// Far beyond what a test can hold: a gigabyte of zeros after "123456789" from a zero register
// is the register moved on by that many zero bytes, which the engine's run of zeros computes.
TEST(CrcCombineTest, ShiftsOverGigabytes) {
    const std::vector<std::uint8_t> bytes{'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    const std::uint32_t check = MsbCrcUpdate(kCrcStart, bytes);
    constexpr std::uint64_t kZeros = (std::uint64_t{5} << 30) + 3;
    EXPECT_EQ(MsbCrcCombine(check, 0, kZeros), MsbCrcUpdateRun(check, 0, kZeros));
}

}  // namespace
