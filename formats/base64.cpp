#include "formats/base64.h"

#include <optional>

#include "core/hex_digits.h"

namespace {

std::optional<std::uint32_t> SixBitsOf(char c) {
    if (c >= 'A' && c <= 'Z') {
        return static_cast<std::uint32_t>(c - 'A');
    }
    if (c >= 'a' && c <= 'z') {
        return static_cast<std::uint32_t>(c - 'a' + 26);
    }
    if (c >= '0' && c <= '9') {
        return static_cast<std::uint32_t>(c - '0' + 52);
    }
    if (c == '+' || c == '-') {
        return 62;
    }
    if (c == '/' || c == '_') {
        return 63;
    }
    return std::nullopt;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::variant<std::vector<std::uint8_t>, Base64Problem> DecodeBase64(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    std::uint32_t bits = 0;
    std::size_t bitCount = 0;
    std::size_t digits = 0;
    bool padded = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsBlank(c)) {
            continue;
        }
        if (c == '=') {
            padded = true;
            continue;
        }
        const std::optional<std::uint32_t> six = SixBitsOf(c);
        if (!six) {
            return Base64Problem{CharacterAtPosition(text, i) + " is not a base64 character"};
        }
        if (padded) {
            return Base64Problem{CharacterAtPosition(text, i) + " follows the padding '='"};
        }
        bits = (bits << 6) | *six;
        bitCount += 6;
        ++digits;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> bitCount));
            bits &= (1u << bitCount) - 1;
        }
    }
    if (digits % 4 == 1) {
        return Base64Problem{"the text is cut short: its last character holds no whole byte"};
    }
    return bytes;
}
