#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "formats/record.h"

// What earlier records of an Intel HEX file set for the ones after them.
struct IntelHexState {
    std::uint64_t base = 0;  // from the last extended segment or linear address record
    bool segment = false;    // base is a segment's: offsets wrap within its 64 KiB
};

// Decodes one line, ":LLAAAATT...CC"; the error text says what is wrong with it.
std::variant<Record, std::string> DecodeIntelHexRecord(std::string_view line, IntelHexState& state);

// The records that write bytes at address: an extended linear address record, then data
// records of up to 16 bytes that never cross a 64 KiB boundary. address + bytes.size() must
// not pass 4 GiB.
std::string EncodeIntelHexData(std::uint64_t address, std::span<const std::uint8_t> bytes,
                               std::string_view lineBreak);
