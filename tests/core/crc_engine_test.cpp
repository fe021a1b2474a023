// Every path of the engine, in both bit orders, against its order's table loop, which is the
// definition of the checksum.
#include "core/crc_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/crc32.h"
#include "core/reflected_crc.h"
#include "tests/core/crc_vectors.h"
#include "tests/core/guarded_region.h"

namespace {

using Update = std::uint32_t (*)(std::uint32_t, std::span<const std::uint8_t>);

// A message with the register it leaves from kCrcStart.
struct KnownRegister {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::uint32_t expected;
};

// One path of one bit order, as the tests drive it.
struct PathUnderTest {
    std::string name;                     // e.g. "MsbClmulAvx512", "ReflectedSlicing16"
    std::function<bool()> select;         // makes it live; false where this CPU cannot run it
    std::function<void()> selectDefault;  // makes the fastest path live again
    Update update;                        // the engine's update, running the live path
    Update table;                         // the order's table loop
    const std::vector<KnownRegister>* vectors;
};

void PrintTo(const PathUnderTest& path, std::ostream* out) {
    *out << path.name;
}

// The shared vectors, whose display texts are the Checker's register.
std::vector<KnownRegister> MsbVectors() {
    std::vector<KnownRegister> rows;
    for (const CrcVector& v : CrcVectors()) {
        rows.push_back(
            {v.name, v.bytes, static_cast<std::uint32_t>(std::stoul(v.expected, {}, 16))});
    }
    return rows;
}

// CRC-32/ISO-HDLC values, whose register is inverted at the end.
std::vector<KnownRegister> ReflectedVectors() {
    const std::string_view check = "123456789";
    std::vector<std::uint8_t> ascending(256);
    for (int v = 0; v < 256; ++v) {
        ascending[v] = static_cast<std::uint8_t>(v);
    }
    return {
        {"catalogue check value", {check.begin(), check.end()}, ~0xCBF43926u},
        {"no bytes", {}, kCrcStart},
        {"one zero byte", {0x00}, ~0xD202EF8Du},
        {"bytes 00 to FF", ascending, ~0x29058C73u},
    };
}

// prefix names the order where the path's own name does not.
template <typename Path>
void AddPaths(std::vector<PathUnderTest>& paths, std::string_view prefix,
              std::initializer_list<Path> all, Update table,
              const std::vector<KnownRegister>& vectors) {
    using Engine = CrcEngine<Path>;
    for (const Path path : all) {
        paths.push_back({std::string(prefix) + CamelCaseTestName(Engine::PathName(path)),
                         [path] { return Engine::SelectPath(path); },
                         [] { Engine::SelectPath(Engine::SupportedPaths().back()); },
                         Engine::Update, table, &vectors});
    }
}

std::vector<PathUnderTest> EveryPathOfBothOrders() {
    static const std::vector<KnownRegister> msbVectors = MsbVectors();
    static const std::vector<KnownRegister> reflectedVectors = ReflectedVectors();
    std::vector<PathUnderTest> paths;
    AddPaths(paths, "Msb",
             {MsbCrcPath::kSlicing16, MsbCrcPath::kClmulSse, MsbCrcPath::kClmulAvx2,
              MsbCrcPath::kClmulAvx512, MsbCrcPath::kPmull, MsbCrcPath::kArmCrc32},
             MsbCrcUpdateTable, msbVectors);
    AddPaths(
        paths, "",
        {ReflectedCrcPath::kSlicing16, ReflectedCrcPath::kClmulSse, ReflectedCrcPath::kClmulAvx2,
         ReflectedCrcPath::kClmulAvx512, ReflectedCrcPath::kArmCrc32},
        ReflectedCrcUpdateTable, reflectedVectors);
    return paths;
}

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

// Runs each test on the path its parameter names, skipped where this CPU cannot run it.
class CrcPathTest : public ::testing::TestWithParam<PathUnderTest> {
  protected:
    void SetUp() override {
        if (!GetParam().select()) {
            GTEST_SKIP() << "this CPU cannot run " << GetParam().name;
        }
    }
    void TearDown() override { GetParam().selectDefault(); }

    std::uint32_t Update(std::uint32_t crc, std::span<const std::uint8_t> bytes) const {
        return GetParam().update(crc, bytes);
    }
    std::uint32_t Table(std::uint32_t crc, std::span<const std::uint8_t> bytes) const {
        return GetParam().table(crc, bytes);
    }
};

TEST_P(CrcPathTest, EveryVectorGivesItsRegister) {
    for (const KnownRegister& v : *GetParam().vectors) {
        EXPECT_EQ(Update(kCrcStart, v.bytes), v.expected) << v.name;
    }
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
            ASSERT_EQ(Update(crc, bytes), Table(crc, bytes))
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
        ASSERT_EQ(Update(kCrcStart, atEnd), Table(kCrcStart, atEnd)) << length;
        ASSERT_EQ(Update(kCrcStart, atStart), Table(kCrcStart, atStart)) << length;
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
        ASSERT_EQ(Update(kCrcStart, atEnd), Table(kCrcStart, atEnd)) << length;
        ASSERT_EQ(Update(kCrcStart, atStart), Table(kCrcStart, atStart)) << length;
    }
}

TEST_P(CrcPathTest, RandomLargeBuffersMatchTheTableLoop) {
    std::mt19937 random(11);
    for (const std::size_t length : {std::size_t{65536}, std::size_t{1} << 20, std::size_t{1000003},
                                     (std::size_t{3} << 20) + 4093}) {
        const auto bytes = RandomBytes(length, random);
        EXPECT_EQ(Update(kCrcStart, bytes), Table(kCrcStart, bytes)) << length;
    }
}

// Pieces of every size class, including empty ones, fed one after the other.
TEST_P(CrcPathTest, RandomSplitsGiveTheWholeBuffersRegister) {
    std::mt19937 random(13);
    const auto bytes = RandomBytes(std::size_t{1} << 20, random);
    const std::uint32_t expected = Table(kCrcStart, bytes);
    std::uniform_int_distribution<int> sizeClass(0, 3);
    for (int round = 0; round < 20; ++round) {
        std::uint32_t crc = kCrcStart;
        std::span<const std::uint8_t> rest(bytes);
        while (!rest.empty()) {
            const std::size_t limits[] = {16, 300, 5000, 200000};
            const std::size_t wanted =
                std::uniform_int_distribution<std::size_t>(0, limits[sizeClass(random)])(random);
            const std::size_t take = std::min(wanted, rest.size());
            crc = Update(crc, rest.first(take));
            rest = rest.subspan(take);
        }
        ASSERT_EQ(crc, expected) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(AllPaths, CrcPathTest, ::testing::ValuesIn(EveryPathOfBothOrders()),
                         [](const ::testing::TestParamInfo<PathUnderTest>& info) {
                             return info.param.name;
                         });

template <typename Path>
class CrcDispatchTest : public ::testing::Test {};

using BitOrders = ::testing::Types<MsbCrcPath, ReflectedCrcPath>;
TYPED_TEST_SUITE(CrcDispatchTest, BitOrders);

TYPED_TEST(CrcDispatchTest, DefaultIsTheFastestSupportedPath) {
    using Engine = CrcEngine<TypeParam>;
    const std::vector<TypeParam> supported = Engine::SupportedPaths();
    ASSERT_FALSE(supported.empty());
    EXPECT_EQ(supported.front(), TypeParam::kSlicing16);
    EXPECT_EQ(Engine::ActivePath(), supported.back());
}

}  // namespace
