#include "core/hex_digits.h"

#include <cstdio>

namespace {

constexpr std::size_t kMaxChecksumDigits = 8;

}  // namespace

int HexDigitOf(char c) {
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

bool IsUpperCaseHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

void DecodeHexPairsInto(std::string_view digits, std::span<std::uint8_t> bytes) {
    std::size_t next = 0;
    if (digits.size() % 2 != 0) {
        bytes[next++] = static_cast<std::uint8_t>(HexDigitOf(digits.front()));
        digits.remove_prefix(1);
    }
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        bytes[next++] =
            static_cast<std::uint8_t>(HexDigitOf(digits[i]) << 4 | HexDigitOf(digits[i + 1]));
    }
}

std::optional<std::uint32_t> ParseChecksumDigits(std::string_view digits) {
    if (digits.empty() || digits.size() > kMaxChecksumDigits) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : digits) {
        const int digit = HexDigitOf(c);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

std::string DescribeCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    char text[8];
    std::snprintf(text, sizeof text, byte >= 0x20 && byte < 0x7F ? "'%c'" : "\\x%02X", byte);
    return text;
}
