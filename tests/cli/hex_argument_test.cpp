#include "cli/input/hex_argument.h"

#include <gtest/gtest.h>

namespace {

TEST(DecodeHexDigits, AcceptsBothCasesAndBlanksBetweenWholeBytes) {
    struct Case {
        const char* text;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"313233", {0x31, 0x32, 0x33}},
        {"deadBEEF", {0xDE, 0xAD, 0xBE, 0xEF}},
        {"ABC", {0x0A, 0xBC}},  // without blanks an odd count reads as if led by 0
        {"f", {0x0F}},
        {"00 b0 0d", {0x00, 0xB0, 0x0D}},
        {"00b0 0d00", {0x00, 0xB0, 0x0D, 0x00}},
        {"00\tb0\r\n0d\n", {0x00, 0xB0, 0x0D}},
        {"  ff  ", {0xFF}},
        {"FF ", {0xFF}},
    };
    for (const Case& c : cases) {
        const HexDigits decoded = DecodeHexDigits(c.text);
        EXPECT_EQ(decoded.problem, HexProblem::kNone) << c.text;
        EXPECT_EQ(decoded.bytes, c.bytes) << c.text;
    }
}

TEST(DecodeHexDigits, NamesThePositionOfWhatItRefuses) {
    struct Case {
        const char* text;
        HexProblem problem;
        std::size_t position;
    };
    const Case cases[] = {
        {"", HexProblem::kNoDigits, 0},
        {" \t\n", HexProblem::kNoDigits, 0},
        {"12g4", HexProblem::kInvalidDigit, 3},
        {"G12", HexProblem::kInvalidDigit, 1},
        {"00 b0 0x", HexProblem::kInvalidDigit, 8},
        {"00\v00", HexProblem::kInvalidDigit, 3},  // only spaces, tabs and line ends are blanks
        {"0 0b0", HexProblem::kOddGroup, 1},
        {"00 b0 0d 0", HexProblem::kOddGroup, 10},
        {"00 0b0 0d", HexProblem::kOddGroup, 4},
        {" abc ", HexProblem::kOddGroup, 2},
        {"1\n", HexProblem::kOddGroup, 1},
    };
    for (const Case& c : cases) {
        const HexDigits decoded = DecodeHexDigits(c.text);
        EXPECT_EQ(decoded.problem, c.problem) << c.text;
        EXPECT_EQ(decoded.position, c.position) << c.text;
        EXPECT_TRUE(decoded.bytes.empty()) << c.text;
    }
}

TEST(DecodeHexDigits, HasNoCapacityLimit) {
    const std::string digits(200000, 'a');
    EXPECT_EQ(DecodeHexDigits(digits).bytes.size(), 100000u);
}

}  // namespace
