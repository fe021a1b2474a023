#include "cli/options/option_values.h"

#include <algorithm>
#include <charconv>

#include "core/expected_checksum.h"
#include "formats/memory_image.h"

std::optional<std::uint64_t> ParseAddress(std::string_view text) {
    return ParseNumber(text, kImageLimit);
}

std::optional<std::uint64_t> ParseNumber(std::string_view text, std::uint64_t limit) {
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > limit) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint8_t> ParseByte(std::string_view text) {
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (text.empty() || text.size() > 2 || error != std::errc() ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(value);
}

std::optional<ImageSpan> ParseRange(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const auto start = ParseAddress(text.substr(0, colon));
    const auto end = ParseAddress(text.substr(colon + 1));
    if (!start || !end || *start >= *end) {
        return std::nullopt;
    }
    return ImageSpan{*start, *end};
}

std::optional<std::uint32_t> ParseCrcValue(std::string_view text) {
    const bool decimal =
        (text.size() == 9 || text.size() == 10) &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!decimal) {
        return ParseExpectedChecksum(text);
    }
    std::uint64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value > 0xFFFFFFFF) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

std::optional<InsertAt> ParseInsert(std::string_view text) {
    if (text == "end") {
        return InsertAt{true, 0, {}};
    }
    const auto address = ParseAddress(text);
    if (!address || *address > kImageLimit - 4) {
        return std::nullopt;
    }
    return InsertAt{false, *address, {}};
}
