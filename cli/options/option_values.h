#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "cli/options/firmware_options.h"

// The values of the firmware image options, nullopt for a value that does not parse.

// An address: hex led by 0x, or decimal; at most 4 GiB.
std::optional<std::uint64_t> ParseAddress(std::string_view text);

// A byte as two hex digits ("FF", "00"), or one, optionally led by 0x.
std::optional<std::uint8_t> ParseByte(std::string_view text);

// START:END, END exclusive and above START.
std::optional<ImageSpan> ParseRange(std::string_view text);

// A CRC: 9 or 10 decimal digits (leading zeros allowed) are decimal, at most 4294967295, as
// databases print their CRC32 values; anything else is hex as --expect reads it. No text is
// both: --expect takes at most 8 digits.
std::optional<std::uint32_t> ParseCrcValue(std::string_view text);

// An address at most 4 GiB - 4, or "end".
std::optional<InsertAt> ParseInsert(std::string_view text);

// A number, hex led by 0x or decimal, at most limit.
std::optional<std::uint64_t> ParseNumber(std::string_view text, std::uint64_t limit);
