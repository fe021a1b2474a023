#include "cli/checksum_line.h"

#include "cli/hex_digits.h"

namespace {

constexpr std::size_t kMaxDigits = 8;

}  // namespace

std::optional<ChecksumLine> ParseChecksumLine(std::string_view line) {
    ChecksumLine parsed;
    std::size_t digits = 0;
    for (; digits < line.size() && HexDigitValue(line[digits]) >= 0; ++digits) {
        if (digits == kMaxDigits) {
            return std::nullopt;
        }
        parsed.crc = parsed.crc * 16 + static_cast<std::uint32_t>(HexDigitValue(line[digits]));
    }
    if (digits == 0 || digits == line.size() || line[digits] != ' ') {
        return std::nullopt;
    }
    std::size_t nameStart = digits + 1;
    if (nameStart < line.size() && (line[nameStart] == ' ' || line[nameStart] == '*')) {
        ++nameStart;
    }
    if (nameStart == line.size()) {
        return std::nullopt;
    }
    parsed.name = line.substr(nameStart);
    return parsed;
}
