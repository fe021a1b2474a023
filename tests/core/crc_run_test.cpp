#include "core/crc_run.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/crc32.h"
#include "core/crc_engine.h"

namespace {

TEST(CrcRunTest, GivesWhatTheBytesThemselvesGive) {
    for (const std::uint8_t byte : {0x00, 0xFF, 0x5A}) {
        for (const std::uint64_t count : {0, 1, 2, 3, 7, 64, 1000, 65537}) {
            SCOPED_TRACE(testing::Message() << "byte " << int{byte} << " count " << count);
            const std::vector<std::uint8_t> bytes(count, byte);
            for (const std::uint32_t start : {kCrcStart, 0x12345678u}) {
                EXPECT_EQ(MsbCrcUpdateRun(start, byte, count), MsbCrcUpdate(start, bytes));
            }
        }
    }
}

}  // namespace
