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

std::int32_t DecodeHexText(std::string& text) {
    std::int64_t length = static_cast<std::int64_t>(text.size());
    for (std::int64_t position = 1; position <= (length + 1) / 2; ++position) {
        hexBytes[position] = 0;
    }
    if (length % 2 != 0) {
        text.insert(0, 1, '0');
        ++length;
    }
    const std::string_view digits = text;
    for (std::int64_t pos = 1; pos < length; pos += 2) {
        const int high = HexDigitValue(digits.substr(pos - 1, 1));
        const int low = HexDigitValue(digits.substr(pos, 1));
        if (high == -1 || low == -1) {
            return -1;
        }
        hexBytes[(pos + 1) / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return static_cast<std::int32_t>(length / 2);
}
