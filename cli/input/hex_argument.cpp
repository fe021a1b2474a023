#include "cli/input/hex_argument.h"

#include <algorithm>

#include "core/hex_digits.h"

namespace {

constexpr std::string_view kBlanks = " \t\n\r";

bool IsBlank(char c) {
    return kBlanks.find(c) != std::string_view::npos;
}

HexDigits Problem(HexProblem problem, std::size_t index) {
    HexDigits result;
    result.problem = problem;
    result.position = index + 1;
    return result;
}

}  // namespace

HexDigits DecodeHexDigits(std::string_view text) {
    bool hasBlanks = false;
    std::size_t digitCount = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsBlank(text[i])) {
            hasBlanks = true;
        } else if (HexDigitOf(text[i]) < 0) {
            return Problem(HexProblem::kInvalidDigit, i);
        } else {
            ++digitCount;
        }
    }
    if (digitCount == 0) {
        return {{}, HexProblem::kNoDigits, 0};
    }
    // Without blanks an odd count has its first digit alone in the first byte; with them each
    // group holds whole bytes.
    HexDigits result;
    result.bytes.resize((digitCount + 1) / 2);
    std::size_t written = 0;
    for (std::size_t groupStart = 0; groupStart < text.size();) {
        const std::size_t groupEnd = std::min(text.find_first_of(kBlanks, groupStart), text.size());
        const std::string_view group = text.substr(groupStart, groupEnd - groupStart);
        if (hasBlanks && group.size() % 2 != 0) {
            return Problem(HexProblem::kOddGroup, groupStart);
        }
        DecodeHexPairsInto(group, std::span(result.bytes).subspan(written));
        written += (group.size() + 1) / 2;
        groupStart = groupEnd + 1;
    }
    return result;
}

std::string DescribeHexProblem(std::string_view text, const HexDigits& decoded) {
    switch (decoded.problem) {
        case HexProblem::kNone:
            return {};
        case HexProblem::kNoDigits:
            return "--hex needs at least one digit";
        case HexProblem::kInvalidDigit:
            return "invalid hex digit " + CharacterAtPosition(text, decoded.position - 1) +
                   " (digits are 0-9, a-f and A-F)";
        case HexProblem::kOddGroup:
            return "the group of digits at position " + std::to_string(decoded.position) +
                   " has an odd count and splits a byte (with blanks between groups, each group "
                   "holds two digits per byte)";
    }
    return {};
}
