// Checks every related checksum against Boost.CRC, written independently of ours.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/byte_order.h"
#include "core/reflected_crc.h"
#include "core/related_checksums.h"
#include "tests/core/oracle_messages.h"

namespace {

using BoostBzip2 = boost::crc_optimal<32, 0x04C11DB7, 0xFFFFFFFF, 0xFFFFFFFF, false, false>;
using BoostJamcrc = boost::crc_optimal<32, 0x04C11DB7, 0xFFFFFFFF, 0, true, true>;

// What the STM32 unit sees: the data padded to whole words, each word's bytes reversed.
std::vector<std::uint8_t> AsStm32Words(std::vector<std::uint8_t> bytes, std::uint8_t pad) {
    while (bytes.size() % 4 != 0) {
        bytes.push_back(pad);
    }
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        std::swap(bytes[i], bytes[i + 3]);
        std::swap(bytes[i + 1], bytes[i + 2]);
    }
    return bytes;
}

TEST(RelatedOracle, EveryRelatedValueMatchesBoost) {
    ForEachRandomMessage(20261216, {1023, 4097, 65535, 65536, 65539, 1000003},
                         [](const std::vector<std::uint8_t>& bytes) {
                             const std::uint32_t mpeg2 = Oracle<BoostMpeg2>(bytes);
                             const std::array<std::uint32_t, 7> expected = {
                                 mpeg2,
                                 ReverseBytes32(mpeg2),
                                 Oracle<BoostBzip2>(bytes),
                                 Oracle<boost::crc_32_type>(bytes),
                                 Oracle<BoostJamcrc>(bytes),
                                 Oracle<BoostMpeg2>(AsStm32Words(bytes, 0xFF)),
                                 Oracle<BoostMpeg2>(AsStm32Words(bytes, 0x00)),
                             };
                             RelatedChecksummer checksummer;
                             checksummer.Update(bytes);
                             ASSERT_EQ(checksummer.Finish().values, expected);
                             ASSERT_EQ(ReflectedCrcUpdate(kCrcStart, bytes), expected[4]);
                         });
}

}  // namespace
