// Checks the checksum against Boost.CRC, an implementation written independently of ours.
#include <gtest/gtest.h>

#include "core/crc32.h"
#include "core/crc_engine.h"
#include "tests/core/oracle_messages.h"

namespace {

TEST(CrcOracle, RandomDataOfManyLengthsMatchesBoost) {
    crcTable.Allocate(256);
    ForEachRandomMessage(20261215, {1023, 4096, 65535, 65536, 1000003},
                         [](const std::vector<std::uint8_t>& bytes) {
                             const std::uint32_t expected = Oracle<BoostMpeg2>(bytes);
                             const auto count = static_cast<std::int64_t>(bytes.size());
                             ASSERT_EQ(CrcOverBytes(bytes, count), expected);
                             ASSERT_EQ(MsbCrcUpdate(kCrcStart, bytes), expected);
                         });
    crcTable.Release();
}

}  // namespace
