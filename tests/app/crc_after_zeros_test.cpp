#include "tests/support/crc_after_zeros.h"

#include <gtest/gtest.h>

namespace {

// The registers that python3-crcmod's 'crc-32-mpeg' gives for the same bytes: zero bytes from
// the start value, and "123456789" (register 0x0376E6E7) followed by 2 GiB and 4 GiB of zeros.
TEST(CrcAfterZeros, AgreesWithAnOutsideTool) {
    struct Case {
        std::uint32_t crc;
        std::int64_t zeroBytes;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {0xFFFFFFFF, 0, 0xFFFFFFFF},
        {0xFFFFFFFF, 1, 0x4E08BFB4},
        {0xFFFFFFFF, 4, 0xC704DD7B},
        {0xFFFFFFFF, 65535, 0x1C519356},
        {0x0376E6E7, std::int64_t{1} << 31, 0x376E6E70},
        {0x0376E6E7, std::int64_t{1} << 32, 0x7BA5C1D9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CrcAfterZeros(c.crc, c.zeroBytes), c.expected) << c.zeroBytes;
    }
}

}  // namespace
