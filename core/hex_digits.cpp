#include "core/hex_digits.h"

#include <cstdio>
#include <string>

namespace {

constexpr std::size_t kMaxChecksumDigits = 8;

bool IsContinuationByte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The byte count of the well-formed UTF-8 character that text starts with, 0 when it starts
// with none. The second byte's range rules out overlong forms, surrogates and code points past
// U+10FFFF.
std::size_t Utf8CharacterLength(std::string_view text) {
    struct MultiByteForm {
        unsigned char firstLow, firstHigh, secondLow, secondHigh;
        std::size_t length;
    };
    static constexpr MultiByteForm kForms[] = {
        {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3}, {0xE1, 0xEC, 0x80, 0xBF, 3},
        {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3}, {0xF0, 0xF0, 0x90, 0xBF, 4},
        {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
    };
    const auto byteAt = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (text.empty()) {
        return 0;
    }
    if (byteAt(0) < 0x80) {
        return 1;
    }
    for (const MultiByteForm& form : kForms) {
        if (byteAt(0) < form.firstLow || byteAt(0) > form.firstHigh) {
            continue;
        }
        if (text.size() < form.length || byteAt(1) < form.secondLow ||
            byteAt(1) > form.secondHigh) {
            return 0;
        }
        for (std::size_t i = 2; i < form.length; ++i) {
            if (!IsContinuationByte(byteAt(i))) {
                return 0;
            }
        }
        return form.length;
    }
    return 0;
}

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

std::string DescribeCharacterAt(std::string_view text, std::size_t index) {
    const auto byte = static_cast<unsigned char>(text[index]);
    const std::size_t length = Utf8CharacterLength(text.substr(index));
    if ((byte >= 0x20 && byte < 0x7F) || length > 1) {
        std::string quoted(1, '\'');
        quoted.append(text.substr(index, length)).push_back('\'');
        return quoted;
    }
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    return escaped;
}

std::string CharacterAtPosition(std::string_view text, std::size_t index) {
    return DescribeCharacterAt(text, index) + " at position " + std::to_string(index + 1);
}
