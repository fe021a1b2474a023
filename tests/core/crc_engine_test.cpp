// Every path of every kind of the engine against its kind's definition: the table loop of each
// bit order for the engine's generator, and for any other generator a table loop whose table the
// bitwise definition fills.
#include "core/crc_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/crc32.h"
#include "core/crc_bit_order.h"
#include "core/crc_models.h"
#include "core/reflected_crc.h"
#include "tests/core/crc_vectors.h"
#include "tests/core/guarded_region.h"

namespace {

using Update = std::function<std::uint32_t(std::uint32_t, std::span<const std::uint8_t>)>;

// A message with the register it leaves from start.
struct KnownRegister {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::uint32_t expected;
    std::uint32_t start = kCrcStart;
};

// One path of one kind, as the tests drive it.
struct PathUnderTest {
    std::string name;                     // e.g. "MsbClmulAvx512", "SearchPmullIscsiWords4"
    std::function<bool()> select;         // makes it live; false where this CPU cannot run it
    std::function<void()> selectDefault;  // makes the fastest path live again
    Update update;                        // the engine's update, running the live path
    Update definition;                    // the kind's definition
    std::vector<KnownRegister> vectors;
    unsigned wordSize = 1;  // the data holds whole words of this many bytes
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

std::vector<std::uint8_t> CheckBytes() {
    const std::string_view check = "123456789";
    return {check.begin(), check.end()};
}

// CRC-32/ISO-HDLC values, whose register is inverted at the end.
std::vector<KnownRegister> ReflectedVectors() {
    std::vector<std::uint8_t> ascending(256);
    for (int v = 0; v < 256; ++v) {
        ascending[v] = static_cast<std::uint8_t>(v);
    }
    return {
        {"catalogue check value", CheckBytes(), ~0xCBF43926u},
        {"no bytes", {}, kCrcStart},
        {"one zero byte", {0x00}, ~0xD202EF8Du},
        {"bytes 00 to FF", ascending, ~0x29058C73u},
    };
}

// Generators of the search other than the engine's, one per bit order, with the catalogue's
// check value as a register: AIXM starts at 0 and keeps it, ISCSI starts at FFFFFFFF, whose
// reflection it is, and inverts it.
struct SearchGenerator {
    std::string_view name;
    CrcModel model;
    KnownRegister check;
};

const SearchGenerator kSearchGenerators[] = {
    {"Aixm",
     {"CRC-32/AIXM", 0x814141AB, 0x00000000, false, 0x00000000},
     {"catalogue check value", CheckBytes(), 0x3010BF7F, 0}},
    {"Iscsi",
     {"CRC-32/ISCSI", 0x1EDC6F41, 0xFFFFFFFF, true, 0xFFFFFFFF},
     {"catalogue check value", CheckBytes(), ~0xE3069283u}},
};

// The register of the model's generator, bit by bit. The definition runs most significant bit
// first, so a reflected register starts reversed.
std::uint32_t BitwiseRegister(const CrcModel& model, std::uint32_t crc,
                              std::span<const std::uint8_t> bytes) {
    CrcModel bare = model;
    bare.init = model.reflected ? ReverseBits32(crc) : crc;
    bare.xorout = 0;
    return CrcOfModelBitwise(bare, bytes);
}

// The byte-at-a-time table loop of a generator, its table built by running the bitwise
// definition over each byte value, over words of wordSize with their bytes swapped.
class GeneratorTableLoop {
  public:
    GeneratorTableLoop(const CrcModel& model, unsigned wordSize)
        : reflected_(model.reflected), swap_(wordSize - 1) {
        for (unsigned v = 0; v < 256; ++v) {
            const std::uint8_t byte = static_cast<std::uint8_t>(v);
            table_[v] = BitwiseRegister(model, 0, std::span(&byte, 1));
        }
    }

    std::uint32_t operator()(std::uint32_t crc, std::span<const std::uint8_t> bytes) const {
        for (std::size_t k = 0; k < bytes.size(); ++k) {
            const std::uint8_t byte = bytes[k ^ swap_];
            crc = reflected_ ? (crc >> 8) ^ table_[(crc ^ byte) & 0xFF]
                             : (crc << 8) ^ table_[(crc >> 24) ^ byte];
        }
        return crc;
    }

  private:
    bool reflected_;
    std::size_t swap_;
    std::array<std::uint32_t, 256> table_{};
};

template <typename Path>
PathUnderTest Row(std::string name, Path path, Update update, Update definition,
                  std::vector<KnownRegister> vectors, unsigned wordSize = 1) {
    using Engine = CrcEngine<Path>;
    return {std::move(name),
            [path] { return Engine::SelectPath(path); },
            [] { Engine::SelectPath(Engine::SupportedPaths().back()); },
            std::move(update),
            std::move(definition),
            std::move(vectors),
            wordSize};
}

// The kind's name, then the path's.
template <typename Path>
std::string PathTestName(std::string_view kind, Path path) {
    return std::string(kind) + CamelCaseTestName(CrcEngine<Path>::PathName(path));
}

// Every path the dispatcher lists, of every kind: the search's kind with a generator of each
// bit order, over bytes and over swapped words.
std::vector<PathUnderTest> EveryListedPath() {
    std::vector<PathUnderTest> paths;
    for (const MsbCrcPath path : MsbCrcEngine::ListedPaths()) {
        paths.push_back(
            Row(PathTestName("Msb", path), path, MsbCrcUpdate, MsbCrcUpdateTable, MsbVectors()));
    }
    for (const ReflectedCrcPath path : ReflectedCrcEngine::ListedPaths()) {
        paths.push_back(Row(PathTestName("Reflected", path), path, ReflectedCrcUpdate,
                            ReflectedCrcUpdateTable, ReflectedVectors()));
    }
    for (const AnyGeneratorCrcPath path : AnyGeneratorCrcEngine::ListedPaths()) {
        for (const SearchGenerator& generator : kSearchGenerators) {
            const auto constants = std::make_shared<GeneratorConstants>(
                MakeGeneratorConstants(generator.model.polynomial, generator.model.reflected));
            for (const unsigned wordSize : {1u, 2u, 4u}) {
                std::string name = PathTestName("Search", path) + std::string(generator.name);
                std::vector<KnownRegister> vectors;
                if (wordSize == 1) {
                    vectors.push_back(generator.check);
                } else {
                    name += "Words" + std::to_string(wordSize);
                }
                paths.push_back(Row(
                    name, path,
                    [constants, wordSize](std::uint32_t crc, std::span<const std::uint8_t> bytes) {
                        return AnyGeneratorCrcEngine::Update(*constants, wordSize, crc, bytes);
                    },
                    GeneratorTableLoop(generator.model, wordSize), std::move(vectors), wordSize));
            }
        }
    }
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
    std::uint32_t Definition(std::uint32_t crc, std::span<const std::uint8_t> bytes) const {
        return GetParam().definition(crc, bytes);
    }
    // Lengths step by whole words.
    std::size_t Step() const { return GetParam().wordSize; }
};

TEST_P(CrcPathTest, EveryVectorGivesItsRegister) {
    for (const KnownRegister& v : GetParam().vectors) {
        EXPECT_EQ(Update(v.start, v.bytes), v.expected) << v.name;
    }
}

// Every length up to 1024 at every start alignment within a 64-byte line.
TEST_P(CrcPathTest, EveryLengthAtEveryAlignmentMatchesTheDefinition) {
    std::mt19937 random(5);
    GuardedRegion region(1);
    FillRandom(region.Bytes(), random);
    const auto page = region.Bytes();
    for (std::size_t alignment = 0; alignment < 64; ++alignment) {
        for (std::size_t length = 0; length <= 1024; length += Step()) {
            const auto bytes = page.subspan(alignment, length);
            const std::uint32_t crc = static_cast<std::uint32_t>(random());
            ASSERT_EQ(Update(crc, bytes), Definition(crc, bytes))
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
    for (std::size_t length = 0; length <= 1024; length += Step()) {
        const auto atEnd = page.last(length);
        const auto atStart = page.first(length);
        ASSERT_EQ(Update(kCrcStart, atEnd), Definition(kCrcStart, atEnd)) << length;
        ASSERT_EQ(Update(kCrcStart, atStart), Definition(kCrcStart, atStart)) << length;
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
        if (length % Step() != 0) {
            continue;
        }
        const auto atEnd = pages.last(length);
        const auto atStart = pages.first(length);
        ASSERT_EQ(Update(kCrcStart, atEnd), Definition(kCrcStart, atEnd)) << length;
        ASSERT_EQ(Update(kCrcStart, atStart), Definition(kCrcStart, atStart)) << length;
    }
}

TEST_P(CrcPathTest, RandomLargeBuffersMatchTheDefinition) {
    std::mt19937 random(11);
    for (const std::size_t length : {std::size_t{65536}, std::size_t{1} << 20, std::size_t{1000003},
                                     (std::size_t{3} << 20) + 4093}) {
        const auto bytes = RandomBytes(length / Step() * Step(), random);
        EXPECT_EQ(Update(kCrcStart, bytes), Definition(kCrcStart, bytes)) << length;
    }
}

// Pieces of every size class, including empty ones, fed one after the other.
TEST_P(CrcPathTest, RandomSplitsGiveTheWholeBuffersRegister) {
    std::mt19937 random(13);
    const auto bytes = RandomBytes(std::size_t{1} << 20, random);
    const std::uint32_t expected = Definition(kCrcStart, bytes);
    std::uniform_int_distribution<int> sizeClass(0, 3);
    for (int round = 0; round < 20; ++round) {
        std::uint32_t crc = kCrcStart;
        std::span<const std::uint8_t> rest(bytes);
        while (!rest.empty()) {
            const std::size_t limits[] = {16, 300, 5000, 200000};
            const std::size_t wanted =
                std::uniform_int_distribution<std::size_t>(0, limits[sizeClass(random)])(random);
            const std::size_t take = std::min(wanted / Step() * Step(), rest.size());
            crc = Update(crc, rest.first(take));
            rest = rest.subspan(take);
        }
        ASSERT_EQ(crc, expected) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(AllPaths, CrcPathTest, ::testing::ValuesIn(EveryListedPath()),
                         [](const ::testing::TestParamInfo<PathUnderTest>& info) {
                             return info.param.name;
                         });

template <typename Path>
class CrcDispatchTest : public ::testing::Test {};

using Kinds = ::testing::Types<MsbCrcPath, ReflectedCrcPath, AnyGeneratorCrcPath>;
TYPED_TEST_SUITE(CrcDispatchTest, Kinds);

TYPED_TEST(CrcDispatchTest, DefaultIsTheFastestSupportedPath) {
    using Engine = CrcEngine<TypeParam>;
    const std::vector<TypeParam> supported = Engine::SupportedPaths();
    ASSERT_FALSE(supported.empty());
    EXPECT_EQ(supported.front(), TypeParam::kSlicing16);
    EXPECT_EQ(Engine::ActivePath(), supported.back());
}

// The path suite above is instantiated from the dispatcher's own lists; this checks that every
// path listed there really got its tests, whichever kind it belongs to.
TEST(CrcDispatch, EveryListedPathIsUnderTest) {
    std::set<std::string> tested;
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
        if (std::string_view(suite.name()) != "AllPaths/CrcPathTest") {
            continue;
        }
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const std::string_view name = suite.GetTestInfo(t)->name();
            tested.emplace(name.substr(name.find('/') + 1));
        }
    }
    std::vector<std::string> listed;
    for (const MsbCrcPath path : MsbCrcEngine::ListedPaths()) {
        listed.push_back(PathTestName("Msb", path));
    }
    for (const ReflectedCrcPath path : ReflectedCrcEngine::ListedPaths()) {
        listed.push_back(PathTestName("Reflected", path));
    }
    for (const AnyGeneratorCrcPath path : AnyGeneratorCrcEngine::ListedPaths()) {
        for (const SearchGenerator& generator : kSearchGenerators) {
            listed.push_back(PathTestName("Search", path) + std::string(generator.name));
        }
    }
    for (const std::string& name : listed) {
        EXPECT_EQ(tested.count(name), 1u) << name;
    }
}

}  // namespace
