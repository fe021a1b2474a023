#include "cli/hex_digits.h"

#include <cstdio>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

HexDigits Problem(HexProblem problem, std::size_t index) {
    HexDigits result;
    result.problem = problem;
    result.position = index + 1;
    return result;
}

}  // namespace

std::string DescribeCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    char text[8];
    std::snprintf(text, sizeof text, byte >= 0x20 && byte < 0x7F ? "'%c'" : "\\x%02X", byte);
    return text;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

HexDigits DecodeHexDigits(std::string_view text) {
    bool hasBlanks = false;
    std::size_t digitCount = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsBlank(text[i])) {
            hasBlanks = true;
        } else if (HexDigitValue(text[i]) < 0) {
            return Problem(HexProblem::kInvalidDigit, i);
        } else {
            ++digitCount;
        }
    }
    if (digitCount == 0) {
        return {{}, HexProblem::kNoDigits, 0};
    }
    HexDigits result;
    result.bytes.reserve((digitCount + 1) / 2);
    // Without blanks an odd count has its first digit alone in the first byte.
    bool high = hasBlanks || digitCount % 2 == 0;
    std::size_t groupStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsBlank(text[i])) {
            if (!high) {
                return Problem(HexProblem::kOddGroup, groupStart);
            }
            groupStart = i + 1;
            continue;
        }
        const auto value = static_cast<std::uint8_t>(HexDigitValue(text[i]));
        if (high) {
            result.bytes.push_back(static_cast<std::uint8_t>(value << 4));
        } else if (result.bytes.empty()) {
            result.bytes.push_back(value);
        } else {
            result.bytes.back() |= value;
        }
        high = !high;
    }
    if (!high) {
        return Problem(HexProblem::kOddGroup, groupStart);
    }
    return result;
}

std::string DescribeHexProblem(std::string_view text, const HexDigits& decoded) {
    const std::string at = " at position " + std::to_string(decoded.position);
    switch (decoded.problem) {
        case HexProblem::kNone:
            return {};
        case HexProblem::kNoDigits:
            return "--hex needs at least one digit";
        case HexProblem::kInvalidDigit:
            return "invalid hex digit " + DescribeCharacter(text[decoded.position - 1]) + at +
                   " (digits are 0-9, a-f and A-F)";
        case HexProblem::kOddGroup:
            return "the group of digits" + at +
                   " has an odd count and splits a byte (with blanks between groups, each group "
                   "holds two digits per byte)";
    }
    return {};
}
