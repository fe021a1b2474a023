#include "cli/checksum_line.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseChecksumLine, ReadsTheChecksumAndTheName) {
    struct Case {
        const char* line;
        std::uint32_t crc;
        const char* name;
    };
    const Case cases[] = {
        {"376E6E7  F", 0x376E6E7, "F"},
        {"0376e6e7  F", 0x376E6E7, "F"},
        {"ffffffff *F", 0xFFFFFFFF, "F"},
        {"0 F", 0, "F"},
        {"1  two words.bin", 1, "two words.bin"},
        {"1   lead", 1, " lead"},
        {"1  *star", 1, "*star"},
        {"1 **star", 1, "*star"},
    };
    for (const Case& c : cases) {
        const std::optional<ChecksumLine> parsed = ParseChecksumLine(c.line);
        ASSERT_TRUE(parsed) << c.line;
        EXPECT_EQ(parsed->crc, c.crc) << c.line;
        EXPECT_EQ(parsed->name, c.name) << c.line;
    }
}

TEST(ParseChecksumLine, RejectsImproperlyFormattedLines) {
    for (const char* line : {"", "376E6E7", "376E6E7 ", "376E6E7  ", "376E6E7 *", "376E6E7\tF",
                             " 376E6E7  F", "0x376E6E7  F", "0376E6E70  F", "G  F", "  F"}) {
        EXPECT_FALSE(ParseChecksumLine(line)) << '"' << line << '"';
    }
}

}  // namespace
