#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// quilmar-crc's hex input, as people paste it: digits 0-9, a-f and A-F, two per byte. Blanks
// (spaces, tabs, line ends) may stand between groups of digits, which then each hold whole
// bytes ("00 b0 0d", "00b0 0d00"); a text without blanks may have an odd count of digits and
// reads as if a "0" stood in front, as in the Checker's hex box.
enum class HexProblem {
    kNone,
    kNoDigits,      // nothing but blanks, or nothing at all
    kInvalidDigit,  // position: the character that is no digit
    kOddGroup,      // position: the first digit of the group that splits a byte
};

struct HexDigits {
    std::vector<std::uint8_t> bytes;  // empty when there is a problem
    HexProblem problem = HexProblem::kNone;
    std::size_t position = 0;  // 1-based, in bytes of the text; 0 when it names none
};

HexDigits DecodeHexDigits(std::string_view text);

// The problem in words for a usage error, such as "invalid hex digit 'x' at position 3 (...)".
std::string DescribeHexProblem(std::string_view text, const HexDigits& decoded);
