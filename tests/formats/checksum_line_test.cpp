#include "formats/checksum_line.h"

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
        {"1  back\\slash", 1, "back\\slash"},
        {"\\1  a\\\\b\\nc\\rd", 1, "a\\b\nc\rd"},
        {"CRC-32/MPEG-2 (F) = 376e6e7", 0x376E6E7, "F"},
        {"CRC-32/MPEG-2 (x) = (y) = 1", 1, "x) = (y"},
        {"\\CRC-32/MPEG-2 (a\\nb) = 1", 1, "a\nb"},
    };
    for (const Case& c : cases) {
        const std::optional<ChecksumLine> parsed = ParseChecksumLine(c.line);
        ASSERT_TRUE(parsed) << c.line;
        EXPECT_EQ(parsed->crc, c.crc) << c.line;
        EXPECT_EQ(parsed->name, c.name) << c.line;
    }
}

TEST(ParseChecksumLine, RejectsImproperlyFormattedLines) {
    for (const char* line :
         {"", "376E6E7", "376E6E7 ", "376E6E7  ", "376E6E7 *", "376E6E7\tF", " 376E6E7  F",
          "0x376E6E7  F", "0376E6E70  F", "G  F", "  F", "\\1  a\\tb", "\\1  a\\",
          "CRC-32/MPEG-2 () = 1", "CRC-32/MPEG-2 (F) = ", "CRC-32/MPEG-2 (F) = 0376E6E70",
          "CRC-32/MPEG-2 (F)= 1", "CRC-32/BZIP2 (F) = 1", "CRC32 (F) = 1"}) {
        EXPECT_FALSE(ParseChecksumLine(line)) << '"' << line << '"';
    }
    using namespace std::string_literals;
    for (const std::string& line : {"1  nine\0junk"s, "CRC-32/MPEG-2 (a\0b) = 1"s}) {
        EXPECT_FALSE(ParseChecksumLine(line)) << "a NUL in the name";
    }
}

TEST(FormatChecksumLine, EscapesWhatWouldBreakALineAndIsReadBack) {
    // Where names may hold a backslash (POSIX) or where it separates folders (Windows).
    constexpr bool kPosix = true;
    constexpr bool kWindows = false;
    struct Case {
        bool backslashInNames;
        const char* name;
        const char* plain;
        const char* tagged;
    };
    const Case cases[] = {
        {kPosix, "F", "376E6E7  F", "CRC-32/MPEG-2 (F) = 376E6E7"},
        {kPosix, "two  blanks", "376E6E7  two  blanks", "CRC-32/MPEG-2 (two  blanks) = 376E6E7"},
        {kPosix, "a\\b", "\\376E6E7  a\\\\b", "\\CRC-32/MPEG-2 (a\\\\b) = 376E6E7"},
        {kPosix, "line\nfeed\r", "\\376E6E7  line\\nfeed\\r",
         "\\CRC-32/MPEG-2 (line\\nfeed\\r) = 376E6E7"},
        {kWindows, "F", "376E6E7  F", "CRC-32/MPEG-2 (F) = 376E6E7"},
        {kWindows, "Z:\\tmp\\nine.txt", "376E6E7  Z:\\tmp\\nine.txt",
         "CRC-32/MPEG-2 (Z:\\tmp\\nine.txt) = 376E6E7"},
        {kWindows, "\\\\server\\share\\a.bin", "376E6E7  \\\\server\\share\\a.bin",
         "CRC-32/MPEG-2 (\\\\server\\share\\a.bin) = 376E6E7"},
        // No Windows file name holds a line break; a name given with one must not forge a line.
        {kWindows, "a\\b\nc", "\\376E6E7  a\\\\b\\nc", "\\CRC-32/MPEG-2 (a\\\\b\\nc) = 376E6E7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatChecksumLine(0x376E6E7, c.name, false, c.backslashInNames), c.plain);
        EXPECT_EQ(FormatChecksumLine(0x376E6E7, c.name, true, c.backslashInNames), c.tagged);
        for (const bool tagged : {false, true}) {
            const auto parsed = ParseChecksumLine(
                FormatChecksumLine(0x376E6E7, c.name, tagged, c.backslashInNames));
            ASSERT_TRUE(parsed) << c.name;
            EXPECT_EQ(parsed->name, c.name);
            EXPECT_EQ(parsed->crc, 0x376E6E7u);
        }
    }
}

TEST(ShownName, EscapesOnlyLineBreaks) {
    EXPECT_EQ(ShownName("C:\\fw\\a.bin"), "C:\\fw\\a.bin");
    EXPECT_EQ(ShownName("a\\b\nc"), "\\a\\\\b\\nc");
}

}  // namespace
