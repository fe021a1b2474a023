#include "core/crc32.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "core/crc_engine.h"
#include "tests/core/crc_vectors.h"

namespace {

class Crc32Test : public ::testing::Test {
  protected:
    void SetUp() override { crcTable.Allocate(256); }
    void TearDown() override { crcTable.Release(); }
};

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// The shared vectors through what the Checker shows: the counted computation it runs and the
// table loop that defines the checksum.
class CrcDisplayTextTest : public ::testing::TestWithParam<CrcVector> {
  protected:
    void SetUp() override { crcTable.Allocate(256); }
    void TearDown() override { crcTable.Release(); }
};

TEST_P(CrcDisplayTextTest, VectorGivesItsDisplayText) {
    const CrcVector& v = GetParam();
    const auto count = static_cast<std::int64_t>(v.bytes.size());
    EXPECT_EQ(FormatChecksum(CrcOverBytes(v.bytes, count)), v.expected);
    EXPECT_EQ(FormatChecksum(MsbCrcUpdateTable(kCrcStart, v.bytes)), v.expected);
}

INSTANTIATE_TEST_SUITE_P(Vectors, CrcDisplayTextTest, ::testing::ValuesIn(CrcVectors()),
                         [](const ::testing::TestParamInfo<CrcVector>& info) {
                             return CrcVectorTestName(info.param);
                         });

TEST_F(Crc32Test, TableHoldsTheEntriesForEveryByte) {
    BuildCrcTable();
    EXPECT_EQ(crcTable[1], 0x00000000);
    EXPECT_EQ(crcTable[2], 0x04C11DB7);
    EXPECT_EQ(crcTable[3], 0x09823B6E);
    EXPECT_EQ(crcTable[4], 0x0D4326D9);
    EXPECT_EQ(static_cast<std::uint32_t>(crcTable[256]), 0xB1F740B4u);
}

TEST_F(Crc32Test, EntriesAreSignExtended) {
    EXPECT_EQ(CrcTableEntry(255), std::int64_t{static_cast<std::int32_t>(0xB1F740B4u)});
    EXPECT_LT(CrcTableEntry(255), 0);
}

TEST_F(Crc32Test, CountBoundsTheBytesTaken) {
    const auto bytes = Bytes("123456789xyz");
    EXPECT_EQ(CrcOverBytes(bytes, 9), 0x0376E6E7u);
    EXPECT_EQ(CrcOverBytes(bytes, 0), kCrcStart);
    EXPECT_EQ(CrcOverBytes(bytes, -5), kCrcStart);
}

TEST_F(Crc32Test, RepeatedComputationRestartsAndRebuildsTheTable) {
    const auto bytes = Bytes("123456789");
    EXPECT_EQ(CrcOverBytes(bytes, 9), 0x0376E6E7u);
    crcTable[2] = 12345;  // the table is refilled by every computation
    EXPECT_EQ(CrcOverBytes(bytes, 9), 0x0376E6E7u);
    EXPECT_EQ(crcTable[2], 0x04C11DB7);
}

TEST_F(Crc32Test, FormatHasNoLeadingZerosAndUpperCase) {
    EXPECT_EQ(FormatChecksum(0), "0");
    EXPECT_EQ(FormatChecksum(0x0376E6E7), "376E6E7");
    EXPECT_EQ(FormatChecksum(0xABCDEF01), "ABCDEF01");
    EXPECT_EQ(FormatChecksum(0x0000000F), "F");
}

TEST(MsbCrcUpdate, SplittingTheBytesGivesTheSameRegister) {
    const auto bytes = Bytes("123456789");
    const std::span<const std::uint8_t> all(bytes);
    for (std::size_t cut = 0; cut <= all.size(); ++cut) {
        EXPECT_EQ(MsbCrcUpdate(MsbCrcUpdate(kCrcStart, all.first(cut)), all.subspan(cut)),
                  0x0376E6E7u);
    }
}

}  // namespace
