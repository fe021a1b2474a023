#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A checksum as users paste it: 1 to 8 hex digits of either case, optionally led by 0x or 0X,
// with single blanks allowed only between byte pairs counted from the right ("03 76 E6 E7",
// "3 76 E6 E7", "0376 E6E7"). nullopt for anything else: empty, 9 or more digits, other
// characters, a blank inside a byte pair, at either end or next to another blank.
// Surrounding blanks are not accepted here: callers trim them where users may add them.
std::optional<std::uint32_t> ParseExpectedChecksum(std::string_view text);
