// Checks the checksum against Boost.CRC, an implementation written independently of ours.
#include <gtest/gtest.h>

#include <boost/crc.hpp>
#include <random>
#include <vector>

#include "core/crc32.h"
#include "core/crc_engine.h"

namespace {

using BoostMpeg2 = boost::crc_optimal<32, 0x04C11DB7, 0xFFFFFFFF, 0, false, false>;

std::uint32_t Oracle(const std::vector<std::uint8_t>& bytes) {
    BoostMpeg2 crc;
    crc.process_bytes(bytes.data(), bytes.size());
    return crc.checksum();
}

TEST(CrcOracle, RandomDataOfManyLengthsMatchesBoost) {
    crcTable.Allocate(256);
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 300; ++n) {
        lengths.push_back(n);
    }
    for (std::size_t n : {1023u, 4096u, 65535u, 65536u, 1000003u}) {
        lengths.push_back(n);
    }
    for (const std::size_t length : lengths) {
        std::vector<std::uint8_t> bytes(length);
        for (auto& b : bytes) {
            b = static_cast<std::uint8_t>(byte(random));
        }
        SCOPED_TRACE(length);
        const std::uint32_t expected = Oracle(bytes);
        ASSERT_EQ(CrcOverBytes(bytes, static_cast<std::int64_t>(length)), expected);
        ASSERT_EQ(MsbCrcUpdate(kCrcStart, bytes), expected);
    }
    crcTable.Release();
}

}  // namespace
