#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One line of a checksum list, as quilmar-crc prints it: "CHECKSUM  NAME".
struct ChecksumLine {
    std::uint32_t crc = 0;
    std::string name;
};

// Reads a line without its line break. The checksum is 1 to 8 hex digits in either case (with
// or without leading zeros); before the name stand two blanks, a blank and a '*', or a single
// blank, as other checksum tools write them. Anything else is improperly formatted: nullopt.
std::optional<ChecksumLine> ParseChecksumLine(std::string_view line);
