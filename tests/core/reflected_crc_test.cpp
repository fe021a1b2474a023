// Every path of the reflected CRC against its table loop, which the bitwise definition builds.
#include "core/reflected_crc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "core/crc_polynomial_math.h"
#include "core/reflected_fold_keys.h"
#include "tests/core/guarded_region.h"

// Failure messages name the path.
void PrintTo(ReflectedCrcPath path, std::ostream* out) {
    *out << ReflectedCrcPathName(path);
}

namespace {

std::vector<std::uint8_t> RandomBytes(std::size_t length, std::mt19937& random) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::uint8_t> bytes(length);
    for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(byte(random));
    }
    return bytes;
}

void FillRandom(std::span<std::uint8_t> bytes, std::mt19937& random) {
    const auto source = RandomBytes(bytes.size(), random);
    std::copy(source.begin(), source.end(), bytes.begin());
}

// Runs each test once per path; restores the default path afterwards.
class ReflectedCrcPathTest : public ::testing::TestWithParam<ReflectedCrcPath> {
  protected:
    void SetUp() override {
        defaultPath_ = ActiveReflectedCrcPath();
        if (!SelectReflectedCrcPath(GetParam())) {
            GTEST_SKIP() << "this CPU cannot run " << ReflectedCrcPathName(GetParam());
        }
    }
    void TearDown() override { SelectReflectedCrcPath(defaultPath_); }

  private:
    ReflectedCrcPath defaultPath_ = ReflectedCrcPath::kSlicing16;
};

// CRC-32/ISO-HDLC values, the register inverted at the end.
TEST_P(ReflectedCrcPathTest, KnownVectors) {
    const std::string check = "123456789";
    const std::vector<std::uint8_t> catalogue(check.begin(), check.end());
    std::vector<std::uint8_t> ascending(256);
    for (int v = 0; v < 256; ++v) {
        ascending[v] = static_cast<std::uint8_t>(v);
    }
    EXPECT_EQ(~ReflectedCrcUpdate(kCrcStart, catalogue), 0xCBF43926u);
    EXPECT_EQ(ReflectedCrcUpdate(kCrcStart, {}), kCrcStart);
    EXPECT_EQ(~ReflectedCrcUpdate(kCrcStart, std::vector<std::uint8_t>{0x00}), 0xD202EF8Du);
    EXPECT_EQ(~ReflectedCrcUpdate(kCrcStart, ascending), 0x29058C73u);
}

// Every length up to 1024 at every start alignment within a 64-byte line.
TEST_P(ReflectedCrcPathTest, EveryLengthAtEveryAlignmentMatchesTheTableLoop) {
    std::mt19937 random(5);
    GuardedRegion region(1);
    FillRandom(region.Bytes(), random);
    const auto page = region.Bytes();
    for (std::size_t alignment = 0; alignment < 64; ++alignment) {
        for (std::size_t length = 0; length <= 1024; ++length) {
            const auto bytes = page.subspan(alignment, length);
            const std::uint32_t crc = static_cast<std::uint32_t>(random());
            ASSERT_EQ(ReflectedCrcUpdate(crc, bytes), ReflectedCrcUpdateTable(crc, bytes))
                << "alignment " << alignment << ", length " << length;
        }
    }
}

// A read one byte outside the bytes would hit a guard page and fault.
TEST_P(ReflectedCrcPathTest, ReadsNothingOutsideTheBytes) {
    std::mt19937 random(7);
    GuardedRegion region(1);
    FillRandom(region.Bytes(), random);
    const auto page = region.Bytes();
    for (std::size_t length = 0; length <= 1024; ++length) {
        const auto atEnd = page.last(length);
        const auto atStart = page.first(length);
        ASSERT_EQ(ReflectedCrcUpdate(kCrcStart, atEnd), ReflectedCrcUpdateTable(kCrcStart, atEnd))
            << length;
        ASSERT_EQ(ReflectedCrcUpdate(kCrcStart, atStart),
                  ReflectedCrcUpdateTable(kCrcStart, atStart))
            << length;
    }
}

TEST_P(ReflectedCrcPathTest, RandomLargeBuffersMatchTheTableLoop) {
    std::mt19937 random(11);
    for (const std::size_t length : {std::size_t{65536}, std::size_t{1} << 20, std::size_t{1000003},
                                     (std::size_t{3} << 20) + 4093}) {
        const auto bytes = RandomBytes(length, random);
        EXPECT_EQ(ReflectedCrcUpdate(kCrcStart, bytes), ReflectedCrcUpdateTable(kCrcStart, bytes))
            << length;
    }
}

// Pieces of every size class, including empty ones, fed one after the other.
TEST_P(ReflectedCrcPathTest, RandomSplitsGiveTheWholeBuffersRegister) {
    std::mt19937 random(13);
    const auto bytes = RandomBytes(std::size_t{1} << 20, random);
    const std::uint32_t expected = ReflectedCrcUpdateTable(kCrcStart, bytes);
    std::uniform_int_distribution<int> sizeClass(0, 3);
    for (int round = 0; round < 20; ++round) {
        std::uint32_t crc = kCrcStart;
        std::span<const std::uint8_t> rest(bytes);
        while (!rest.empty()) {
            const std::size_t limits[] = {16, 300, 5000, 200000};
            const std::size_t wanted =
                std::uniform_int_distribution<std::size_t>(0, limits[sizeClass(random)])(random);
            const std::size_t take = std::min(wanted, rest.size());
            crc = ReflectedCrcUpdate(crc, rest.first(take));
            rest = rest.subspan(take);
        }
        ASSERT_EQ(crc, expected) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(AllPaths, ReflectedCrcPathTest,
                         ::testing::Values(ReflectedCrcPath::kSlicing16,
                                           ReflectedCrcPath::kClmulSse,
                                           ReflectedCrcPath::kClmulAvx2,
                                           ReflectedCrcPath::kClmulAvx512),
                         [](const ::testing::TestParamInfo<ReflectedCrcPath>& info) {
                             std::string name(ReflectedCrcPathName(info.param));
                             std::erase_if(name, [](char c) { return !std::isalnum(c); });
                             return name;
                         });

TEST(ReflectedCrcDispatch, DefaultIsTheFastestSupportedPath) {
    const std::vector<ReflectedCrcPath> supported = SupportedReflectedCrcPaths();
    ASSERT_FALSE(supported.empty());
    EXPECT_EQ(supported.front(), ReflectedCrcPath::kSlicing16);
    EXPECT_EQ(ActiveReflectedCrcPath(), supported.back());
}

TEST(ReflectedCrcTable, EntriesComeFromTheBitwiseDefinition) {
    EXPECT_EQ(ReflectedCrcTableEntry(0x00), 0x00000000u);
    EXPECT_EQ(ReflectedCrcTableEntry(0x01), 0x77073096u);
    EXPECT_EQ(ReflectedCrcTableEntry(0x80), kReflectedCrcPolynomial);
    EXPECT_EQ(ReflectedCrcTableEntry(0xFF), 0x2D02EF8Du);
}

// The folding multipliers, checked against the table loop run over the message x^(n - 32): in
// the reflected order that is the byte 80 followed by (n - 32) / 8 zeros.
TEST(ReflectedFoldKeys, MatchTheTableLoop) {
    constexpr std::size_t kCount = 2112 / 8;
    constexpr auto keys = []() consteval {
        std::array<std::uint64_t, kCount> values{};
        for (std::size_t k = 0; k < kCount; ++k) {
            values[k] = ReflectedFoldKey(static_cast<unsigned>(32 + 8 * k));
        }
        return values;
    }
    ();
    std::vector<std::uint8_t> message{0x80};
    for (std::size_t k = 0; k < kCount; ++k, message.push_back(0)) {
        const std::uint64_t expected = std::uint64_t{ReflectedCrcUpdateTable(0, message)} << 1;
        ASSERT_EQ(keys[k], expected) << "x^" << 32 + 8 * k;
    }
}

}  // namespace
