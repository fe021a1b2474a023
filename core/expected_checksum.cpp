#include "core/expected_checksum.h"

namespace {

constexpr std::size_t kMaxDigits = 8;

std::optional<unsigned> HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::uint32_t> ParseExpectedChecksum(std::string_view text) {
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
    }
    // Read from the right, so that a blank's place is counted in digits from the end.
    std::uint32_t value = 0;
    std::size_t digits = 0;
    bool lastWasBlank = false;
    for (auto c = text.rbegin(); c != text.rend(); ++c) {
        if (*c == ' ') {
            if (digits == 0 || digits % 2 != 0 || lastWasBlank) {
                return std::nullopt;
            }
            lastWasBlank = true;
            continue;
        }
        const std::optional<unsigned> digit = HexDigitValue(*c);
        if (!digit || digits == kMaxDigits) {
            return std::nullopt;
        }
        value |= std::uint32_t{*digit} << (4 * digits);
        ++digits;
        lastWasBlank = false;
    }
    if (digits == 0 || lastWasBlank) {
        return std::nullopt;
    }
    return value;
}
