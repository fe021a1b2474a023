#include "core/expected_checksum.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

struct ParseCase {
    std::string_view text;
    std::optional<std::uint32_t> value;
};

TEST(ParseExpectedChecksumTest, AcceptsHexDigitsAsUsersPasteThem) {
    const ParseCase cases[] = {
        {"376E6E7", 0x0376E6E7},
        {"376e6e7", 0x0376E6E7},
        {"0376E6E7", 0x0376E6E7},
        {"0", 0},
        {"F", 0xF},
        {"FFFFFFFF", 0xFFFFFFFF},
        {"0x376E6E7", 0x0376E6E7},
        {"0X376e6E7", 0x0376E6E7},
        {"0x0", 0},
        {"03 76 E6 E7", 0x0376E6E7},
        {"3 76 E6 E7", 0x0376E6E7},
        {"0x03 76 E6 E7", 0x0376E6E7},
        {"0376 E6E7", 0x0376E6E7},
        {"E6 E7", 0xE6E7},
        {"7 E6", 0x7E6},
        {"1 23", 0x123},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(ParseExpectedChecksum(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(ParseExpectedChecksumTest, RefusesEverythingElse) {
    const std::string_view cases[] = {
        "",          "0x",          "0X",          "x12",
        "123456789", "0x123456789", "000376E6E7",  "376E6G7",
        "-1",        "+1",          "12h",         "0x 03 76",
        "03  76",    "037 6E6E7",   "03 76 E6E 7", " 376E6E7",
        "376E6E7 ",  "376E6E7\n",   "\t376E6E7",   "03\t76",
        "0x0x12",    "03,76",       "０３",        std::string_view("37\0E6", 5),
    };
    for (const std::string_view text : cases) {
        EXPECT_EQ(ParseExpectedChecksum(text), std::nullopt) << '"' << text << '"';
    }
}

}  // namespace
