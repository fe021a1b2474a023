#include "cli/hex_digits.h"

#include <gtest/gtest.h>

namespace {

TEST(DecodeHexDigits, FollowsTheWindowsRules) {
    struct Case {
        const char* text;
        std::vector<std::uint8_t> bytes;
        std::size_t badPosition;
    };
    const Case cases[] = {
        {"313233", {0x31, 0x32, 0x33}, 0},
        {"ABC", {0x0A, 0xBC}, 0},
        {"F", {0x0F}, 0},
        {"", {}, 0},
        {"12g4", {}, 3},
        {"ab", {}, 1},
        {"FF ", {}, 3},
        {"G12", {}, 1},
        {"12GG", {}, 3},
        {"1\n", {}, 2},
    };
    for (const Case& c : cases) {
        const HexDigits decoded = DecodeHexDigits(c.text);
        EXPECT_EQ(decoded.bytes, c.bytes) << c.text;
        EXPECT_EQ(decoded.badPosition, c.badPosition) << c.text;
    }
}

TEST(DecodeHexDigits, HasNoCapacityLimit) {
    const std::string digits(200000, 'A');
    EXPECT_EQ(DecodeHexDigits(digits).bytes.size(), 100000u);
}

}  // namespace
