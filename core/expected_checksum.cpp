#include "core/expected_checksum.h"

#include <string>

#include "core/hex_digits.h"

std::optional<std::uint32_t> ParseExpectedChecksum(std::string_view text) {
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
    }
    // Read from the right, so that a blank's place is counted in digits from the end.
    std::string digits;
    bool lastWasBlank = false;
    for (auto c = text.rbegin(); c != text.rend(); ++c) {
        if (*c == ' ') {
            if (digits.empty() || digits.size() % 2 != 0 || lastWasBlank) {
                return std::nullopt;
            }
            lastWasBlank = true;
            continue;
        }
        digits.insert(digits.begin(), *c);
        lastWasBlank = false;
    }
    if (lastWasBlank) {
        return std::nullopt;
    }
    return ParseChecksumDigits(digits);
}
