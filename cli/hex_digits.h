#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Hexadecimal digits decoded by the Checker's rules: "0" to "9" and upper-case "A" to "F"
// only, two digits per byte, an odd count read as if a "0" stood in front.
struct HexDigits {
    std::vector<std::uint8_t> bytes;
    std::size_t badPosition = 0;  // 1-based position of the first rejected byte, 0 if none
};

HexDigits DecodeHexDigits(std::string_view text);
