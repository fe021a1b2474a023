#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "formats/record.h"

// Decodes one line, "StLL<address><data>CC"; the error text says what is wrong with it.
std::variant<Record, std::string> DecodeSrecRecord(std::string_view line);

// The bytes in address order of an S-record: 2 for S0, S1, S5, S9; 3 for S2, S6, S8; 4 for
// S3, S7.
std::size_t SrecAddressLength(char type);

// Data records of up to 16 bytes writing bytes at address, of type dataType ('1' to '3'),
// which must be wide enough for every address.
std::string EncodeSrecData(char dataType, std::uint64_t address,
                           std::span<const std::uint8_t> bytes, std::string_view lineBreak);
