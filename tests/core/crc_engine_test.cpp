// Every path of the engine against the table loop, which is the definition of the checksum.
#include "core/crc_engine.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "core/crc32.h"
#include "core/crc_polynomial_math.h"
#include "tests/core/crc_vectors.h"
#include "tests/core/guarded_region.h"

// Failure messages name the path.
void PrintTo(CrcPath path, std::ostream* out) {
    *out << CrcPathName(path);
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

CrcPath PathOf(CrcPath path) {
    return path;
}

CrcPath PathOf(const std::tuple<CrcPath, CrcVector>& pathAndVector) {
    return std::get<CrcPath>(pathAndVector);
}

// Runs each test on the path its parameter names, skipped where this CPU cannot run it;
// restores the default path afterwards.
template <typename Param>
class ForcedPathTest : public ::testing::TestWithParam<Param> {
  protected:
    void SetUp() override {
        const CrcPath path = PathOf(this->GetParam());
        if (!SelectCrcPath(path)) {
            GTEST_SKIP() << "this CPU cannot run " << CrcPathName(path);
        }
    }
    void TearDown() override { SelectCrcPath(defaultPath_); }

  private:
    CrcPath defaultPath_ = ActiveCrcPath();
};

using CrcPathTest = ForcedPathTest<CrcPath>;
using CrcPathVectorTest = ForcedPathTest<std::tuple<CrcPath, CrcVector>>;

TEST_P(CrcPathVectorTest, VectorGivesItsChecksum) {
    const CrcVector& v = std::get<CrcVector>(GetParam());
    EXPECT_EQ(FormatChecksum(MsbCrcUpdate(kCrcStart, v.bytes)), v.expected);
}

// Every length up to 1024 at every start alignment within a 64-byte line.
TEST_P(CrcPathTest, EveryLengthAtEveryAlignmentMatchesTheTableLoop) {
    std::mt19937 random(5);
    GuardedRegion region(1);
    FillRandom(region.Bytes(), random);
    const auto page = region.Bytes();
    for (std::size_t alignment = 0; alignment < 64; ++alignment) {
        for (std::size_t length = 0; length <= 1024; ++length) {
            const auto bytes = page.subspan(alignment, length);
            const std::uint32_t crc = static_cast<std::uint32_t>(random());
            ASSERT_EQ(MsbCrcUpdate(crc, bytes), MsbCrcUpdateTable(crc, bytes))
                << "alignment " << alignment << ", length " << length;
        }
    }
}

// A read one byte outside the bytes would hit a guard page and fault.
TEST_P(CrcPathTest, ReadsNothingOutsideTheBytes) {
    std::mt19937 random(7);
    GuardedRegion region(1);
    FillRandom(region.Bytes(), random);
    const auto page = region.Bytes();
    for (std::size_t length = 0; length <= 1024; ++length) {
        const auto atEnd = page.last(length);
        const auto atStart = page.first(length);
        ASSERT_EQ(MsbCrcUpdate(kCrcStart, atEnd), MsbCrcUpdateTable(kCrcStart, atEnd)) << length;
        ASSERT_EQ(MsbCrcUpdate(kCrcStart, atStart), MsbCrcUpdateTable(kCrcStart, atStart))
            << length;
    }
}

// From 1 MiB on the widest path reads two streams side by side: a guard page before the first
// byte and after the last, whichever tail is left after the whole rounds.
TEST_P(CrcPathTest, BuffersOfAMebibyteAndMoreReadNothingOutsideTheBytes) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    constexpr std::size_t kLongest = 2 * kMiB + 129;
    constexpr std::size_t kLengths[] = {kMiB,       kMiB + 1,   kMiB + 63, kMiB + 64,
                                        kMiB + 191, kMiB + 255, kLongest};
    std::mt19937 random(17);
    GuardedRegion region(kLongest / 4096 + 1);  // pages of 4 KiB or more
    ASSERT_GE(region.Bytes().size(), kLongest);
    FillRandom(region.Bytes(), random);
    const auto pages = region.Bytes();
    for (const std::size_t length : kLengths) {
        const auto atEnd = pages.last(length);
        const auto atStart = pages.first(length);
        ASSERT_EQ(MsbCrcUpdate(kCrcStart, atEnd), MsbCrcUpdateTable(kCrcStart, atEnd)) << length;
        ASSERT_EQ(MsbCrcUpdate(kCrcStart, atStart), MsbCrcUpdateTable(kCrcStart, atStart))
            << length;
    }
}

TEST_P(CrcPathTest, RandomLargeBuffersMatchTheTableLoop) {
    std::mt19937 random(11);
    for (const std::size_t length : {std::size_t{65536}, std::size_t{1} << 20, std::size_t{1000003},
                                     (std::size_t{3} << 20) + 4093}) {
        const auto bytes = RandomBytes(length, random);
        EXPECT_EQ(MsbCrcUpdate(kCrcStart, bytes), MsbCrcUpdateTable(kCrcStart, bytes)) << length;
    }
}

// Pieces of every size class, including empty ones, fed one after the other.
TEST_P(CrcPathTest, RandomSplitsGiveTheWholeBuffersRegister) {
    std::mt19937 random(13);
    const auto bytes = RandomBytes(std::size_t{1} << 20, random);
    const std::uint32_t expected = MsbCrcUpdateTable(kCrcStart, bytes);
    std::uniform_int_distribution<int> sizeClass(0, 3);
    for (int round = 0; round < 20; ++round) {
        std::uint32_t crc = kCrcStart;
        std::span<const std::uint8_t> rest(bytes);
        while (!rest.empty()) {
            const std::size_t limits[] = {16, 300, 5000, 200000};
            const std::size_t wanted =
                std::uniform_int_distribution<std::size_t>(0, limits[sizeClass(random)])(random);
            const std::size_t take = std::min(wanted, rest.size());
            crc = MsbCrcUpdate(crc, rest.first(take));
            rest = rest.subspan(take);
        }
        ASSERT_EQ(crc, expected) << "round " << round;
    }
}

constexpr CrcPath kAllPaths[] = {CrcPath::kSlicing16,   CrcPath::kClmulSse, CrcPath::kClmulAvx2,
                                 CrcPath::kClmulAvx512, CrcPath::kPmull,    CrcPath::kArmCrc32};

std::string PathTestName(CrcPath path) {
    std::string name(CrcPathName(path));
    std::erase_if(name, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; });
    return name;
}

INSTANTIATE_TEST_SUITE_P(AllPaths, CrcPathTest, ::testing::ValuesIn(kAllPaths),
                         [](const ::testing::TestParamInfo<CrcPath>& info) {
                             return PathTestName(info.param);
                         });

INSTANTIATE_TEST_SUITE_P(AllPaths, CrcPathVectorTest,
                         ::testing::Combine(::testing::ValuesIn(kAllPaths),
                                            ::testing::ValuesIn(CrcVectors())),
                         [](const ::testing::TestParamInfo<std::tuple<CrcPath, CrcVector>>& info) {
                             return PathTestName(std::get<CrcPath>(info.param)) + "_" +
                                    CrcVectorTestName(std::get<CrcVector>(info.param));
                         });

TEST(CrcDispatch, DefaultIsTheFastestSupportedPath) {
    const std::vector<CrcPath> supported = SupportedCrcPaths();
    ASSERT_FALSE(supported.empty());
    EXPECT_EQ(supported.front(), CrcPath::kSlicing16);
    EXPECT_EQ(ActiveCrcPath(), supported.back());
}

// The folding multipliers x^n mod P, from compile time and from run time, checked against the
// table loop run over the message x^(n - 32): the byte 01 followed by (n - 32) / 8 zeros.
TEST(CrcFoldConstants, PowersOfXMatchTheTableLoop) {
    constexpr std::size_t kCount = 2112 / 8;
    constexpr auto powers = []() consteval {
        std::array<std::uint32_t, kCount> values{};
        for (std::size_t k = 0; k < kCount; ++k) {
            values[k] = XPowModP(static_cast<unsigned>(32 + 8 * k));
        }
        return values;
    }
    ();
    std::vector<std::uint8_t> message{1};
    for (std::size_t k = 0; k < kCount; ++k, message.push_back(0)) {
        const std::uint32_t expected = MsbCrcUpdateTable(0, message);
        ASSERT_EQ(powers[k], expected) << "x^" << 32 + 8 * k;
        ASSERT_EQ(XPowModPRuntime(32 + 8 * k), expected) << "x^" << 32 + 8 * k;
    }
}

}  // namespace
