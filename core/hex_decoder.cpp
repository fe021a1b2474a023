#include "core/hex_decoder.h"

#include <algorithm>

#include "core/hex_digits.h"

GlobalArray<std::uint8_t> hexBytes;

int HexDigitValue(std::string_view digit) {
    if (digit.size() != 1 || !IsUpperCaseHexDigit(digit.front())) {
        return -1;
    }
    return HexDigitOf(digit.front());
}

std::size_t DecodeHexPairs(std::string_view digits, std::span<std::uint8_t> bytes) {
    const std::size_t rejected = static_cast<std::size_t>(
        std::find_if_not(digits.begin(), digits.end(), IsUpperCaseHexDigit) - digits.begin());
    // The pairs wholly before the rejected digit are decoded. With an odd count the first pair
    // is the lone first digit, so pairs end at odd positions.
    const std::size_t odd = digits.size() % 2;
    const std::size_t decodable = rejected < odd ? 0 : rejected - (rejected - odd) % 2;
    DecodeHexPairsInto(digits.substr(0, decodable), bytes);
    return rejected == digits.size() ? std::string_view::npos : rejected;
}

std::int32_t DecodeHexText(std::string_view text) {
    const std::int64_t count = (static_cast<std::int64_t>(text.size()) + 1) / 2;
    for (std::int64_t position = 1; position <= count; ++position) {
        hexBytes[position] = 0;
    }
    // The positions just cleared are all in the array: a longer text has raised its error.
    const std::span<std::uint8_t> decoded(hexBytes.Elements(), static_cast<std::size_t>(count));
    if (DecodeHexPairs(text, decoded) != std::string_view::npos) {
        return -1;
    }
    return static_cast<std::int32_t>(count);
}
