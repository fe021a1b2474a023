#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "runtime/global_array.h"

// Decoded hexadecimal input, byte k at position k. Allocated at program start with
// kHexCapacity positions; positions beyond the last decoded count keep older bytes.
extern GlobalArray<std::uint8_t> hexBytes;

inline constexpr std::int32_t kHexCapacity = 65535;
inline constexpr std::int64_t kMaxHexDigits = 2 * std::int64_t{kHexCapacity};

// The value of a one-byte text "0" to "9" or "A" to "F"; -1 for any other text, lower-case
// letters, blanks and each byte of a character beyond ASCII included.
int HexDigitValue(std::string_view digit);

// Decodes digits, two per byte and in order, into bytes, which has room for
// (digits.size() + 1) / 2 of them; an odd count is read as if a "0" stood in front. Stops at the
// first pair that holds a digit HexDigitValue rejects and returns that digit's 0-based position
// in digits (the high one when both are rejected), leaving the bytes of the pairs before it
// written; returns std::string_view::npos when every digit is accepted.
std::size_t DecodeHexPairs(std::string_view digits, std::span<std::uint8_t> bytes);

// Decodes text, two digits per byte, into hexBytes and returns the byte count, or -1 at the
// first pair that holds a rejected character. A text of odd length is read with a "0" in front.
// Needs a non-empty text of at most kMaxHexDigits characters: a longer one runs past the end
// of hexBytes (runtime error 1).
std::int32_t DecodeHexText(std::string_view text);
