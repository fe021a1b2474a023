#include "core/hex_decoder.h"

GlobalArray<std::uint8_t> hexBytes;

int HexDigitValue(std::string_view digit) {
    if (digit.size() != 1) {
        return -1;
    }
    const char c = digit.front();
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    return -1;
}

std::size_t DecodeHexPairs(std::string_view digits, std::span<std::uint8_t> bytes) {
    // With an odd count the first pair is a lone low digit, as if a "0" stood in front of it.
    std::size_t low = digits.size() % 2 != 0 ? 0 : 1;
    for (std::size_t k = 0; low < digits.size(); ++k, low += 2) {
        const int high = low == 0 ? 0 : HexDigitValue(digits.substr(low - 1, 1));
        const int lowValue = HexDigitValue(digits.substr(low, 1));
        if (high == -1) {
            return low - 1;
        }
        if (lowValue == -1) {
            return low;
        }
        bytes[k] = static_cast<std::uint8_t>(high * 16 + lowValue);
    }
    return std::string_view::npos;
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
