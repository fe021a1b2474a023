#include "cli/hex_digits.h"

#include "core/hex_decoder.h"

HexDigits DecodeHexDigits(std::string_view text) {
    HexDigits result;
    result.bytes.reserve((text.size() + 1) / 2);
    // An odd count of digits starts with a lone low half.
    int high = text.size() % 2 != 0 ? 0 : -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int value = HexDigitValue(text.substr(i, 1));
        if (value < 0) {
            result.bytes.clear();
            result.badPosition = i + 1;
            return result;
        }
        if (high < 0) {
            high = value;
        } else {
            result.bytes.push_back(static_cast<std::uint8_t>(high * 16 + value));
            high = -1;
        }
    }
    return result;
}
